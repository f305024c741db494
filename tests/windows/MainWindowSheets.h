#pragma once

// The main window's pages, found by their names among the tabs: what a test reaches beyond
// a control's name (a page's logic, its handlers).

#include "ColorsSheet.h"
#include "NamedControl.h"
#include "TextSheet.h"
#include "Unit1.h"

inline ColorsSheet &colorsSheet(const TForm1 &form)
{
    return *control<ColorsSheet>(form, "TabSheet2");
}
