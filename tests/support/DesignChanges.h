#pragma once

#include "CaseDesign.h"

// Sets up a design in a test: changes its values as a whole, telling no observer, as a
// design file or a snapshot would have left them.
template<typename Change> void changeFields(CaseDesign &design, Change change)
{
    DesignFields fields = design.fields();
    change(fields);
    design.setFields(fields);
}
