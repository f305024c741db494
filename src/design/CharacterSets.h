#pragma once

// Windows character-set codes, as the font dialog reports them with a font and as the
// report's elements carry them with theirs. Only the symbol set changes how a text is drawn:
// its characters are codes of a symbol font.
inline constexpr int ANSI_CHARSET = 0;
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int SYMBOL_CHARSET = 2;
