#pragma once

// Windows character-set codes, as the font dialog reports them with a font and as the
// report's elements carry them with theirs. Only the symbol set changes how a text is drawn:
// its characters are codes of a symbol font.
inline constexpr int ANSI_CHARSET = 0;
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int SYMBOL_CHARSET = 2;
inline constexpr int MAC_CHARSET = 77;
inline constexpr int SHIFTJIS_CHARSET = 128; // Japanese
inline constexpr int HANGEUL_CHARSET = 129; // Korean
inline constexpr int JOHAB_CHARSET = 130; // Korean, Johab encoding
inline constexpr int GB2312_CHARSET = 134; // simplified Chinese
inline constexpr int CHINESEBIG5_CHARSET = 136; // traditional Chinese
inline constexpr int GREEK_CHARSET = 161;
inline constexpr int TURKISH_CHARSET = 162;
inline constexpr int VIETNAMESE_CHARSET = 163;
inline constexpr int HEBREW_CHARSET = 177;
inline constexpr int ARABIC_CHARSET = 178;
inline constexpr int BALTIC_CHARSET = 186;
inline constexpr int RUSSIAN_CHARSET = 204; // Cyrillic
inline constexpr int THAI_CHARSET = 222;
inline constexpr int EASTEUROPE_CHARSET = 238; // Central European
inline constexpr int OEM_CHARSET = 255; // the DOS code page
