# import: a track list from audio files, a CUE sheet or a playlist.
target_link_libraries(cdvennix-cli PRIVATE tracks)
