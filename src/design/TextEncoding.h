#pragma once

#include <string>
#include <string_view>

// The byte forms a design file can take on disk, and their conversion to and from the
// UTF-8 text the program works in.
enum class FileEncoding { Windows1252, Utf8, Utf16LE };

// Decodes file bytes: a UTF-16LE byte-order mark (FF FE) means UTF-16LE, a UTF-8 mark
// (EF BB BF) or valid UTF-8 with non-ASCII bytes means UTF-8, anything else Windows-1252.
// Byte-order marks are dropped. Never fails: an unpaired surrogate becomes U+FFFD and a
// byte that is not valid UTF-8 inside a marked UTF-8 file is taken as Windows-1252. Text
// that needs no conversion is moved, not copied.
std::string decodeFileText(std::string bytes, FileEncoding *detected = nullptr);

// Reads file bytes for a reader that keeps lines in the file's own bytes: UTF-16LE (with its
// byte-order mark) is decoded to UTF-8; UTF-8 loses its byte-order mark and Windows-1252 stays
// as it is, without a copy. *detected says which of the three the file was.
std::string fileBytesKeepingNarrow(std::string bytes, FileEncoding *detected);

// Text held as fileBytesKeepingNarrow left it, in UTF-8: Windows-1252 bytes are decoded, and
// so are bytes that are not valid UTF-8 in the other two (taken as Windows-1252).
std::string narrowFileTextToUtf8(std::string_view text, FileEncoding encoding);

// Appends the Windows-1252 bytes of UTF-8 text (a byte that is not valid UTF-8 stands for
// itself). False, with out unchanged, when a character has no byte in that code page.
bool appendWindows1252(std::string &out, std::string_view utf8);

// Appends text held as fileBytesKeepingNarrow left it, or UTF-8 text (encoding Utf8 or
// Utf16LE), in UTF-16LE without byte-order mark.
void appendUtf16Le(std::string &out, std::string_view text, FileEncoding encoding);

// Windows-1252 bytes to UTF-8. The five bytes that code page leaves undefined (81, 8D, 8F,
// 90, 9D) map to the C1 controls of the same number, so every byte survives a round trip.
std::string windows1252ToUtf8(std::string_view bytes);

bool isValidUtf8(std::string_view bytes);

// Whether the bytes hold a valid UTF-8 sequence of more than one byte: text that reads
// differently as UTF-8 (invalid bytes taken as Windows-1252) and as Windows-1252.
bool holdsMultibyteUtf8(std::string_view bytes);

// Number of characters in UTF-8 text (bytes that start a character).
std::size_t utf8Length(std::string_view text);
