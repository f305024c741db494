#pragma once

// Keeps the image decoders' own messages off standard error: the reader says what is wrong with
// a picture in its own message.

// Turns off the notes of Qt's image reading categories (any filter installed before is kept
// for every other category). Call it once, before the first picture is decoded. Linking it
// also brings the program's handler set-up for libpng, which keeps libpng's error messages
// quiet as well.
void quietImageDecoders();
