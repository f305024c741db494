#include "QuietDecoders.h"

#include <QLoggingCategory>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace {

// The decoders' own notes on a damaged file ("Corrupt JPEG data", "libpng warning: iCCP: ...")
// say nothing the reader's message does not: Qt's image reading categories keep only their
// critical messages. Any filter installed before is asked for every other category.
QLoggingCategory::CategoryFilter formerCategoryFilter = nullptr;

void quietImageReading(QLoggingCategory *category)
{
    if (formerCategoryFilter)
        formerCategoryFilter(category);
    if (std::strncmp(category->categoryName(), "qt.gui.imageio", 14) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
        category->setEnabled(QtWarningMsg, false);
    }
}

} // namespace

void quietImageDecoders()
{
    formerCategoryFilter = QLoggingCategory::installFilter(quietImageReading);
}

// Qt reads and writes PNG with libpng and leaves libpng's own error handler in place, which
// writes "libpng error: <reason>" to standard error before it gives up on a damaged file. The
// program says what is wrong in its own message, so the handler Qt sets up (none for errors,
// its own logging for warnings) is replaced here by one that gives up in the same way without
// a word. libpng is reached through the dynamic linker: this definition, in the program,
// comes before libpng's own for every library that calls it. Any other caller's handlers are
// kept as they are.
namespace {

struct png_struct_def;
using PngStruct = png_struct_def *;
using PngMessage = void (*)(PngStruct, const char *);

[[noreturn]] void quietPngError(PngStruct png, const char * /*message*/)
{
    // What libpng's own handler does after printing: back to the caller's set-up point.
    using LongJump = void (*)(PngStruct, int);
    static const auto longJump = reinterpret_cast<LongJump>(::dlsym(RTLD_DEFAULT, "png_longjmp"));
    if (longJump)
        longJump(png, 1);
    std::abort(); // libpng itself aborts when it cannot jump back
}

void quietPngWarning(PngStruct /*png*/, const char * /*message*/) { }

} // namespace

extern "C" void png_set_error_fn(PngStruct png, void *errorPointer, PngMessage errorHandler,
                                 PngMessage warningHandler)
{
    using SetErrorHandlers = void (*)(PngStruct, void *, PngMessage, PngMessage);
    static const auto libpngOwn
        = reinterpret_cast<SetErrorHandlers>(::dlsym(RTLD_NEXT, "png_set_error_fn"));
    if (!libpngOwn)
        std::abort(); // only libpng calls this, so libpng is loaded
    if (!errorHandler) { // Qt's way: libpng's printing error handler, Qt's warnings
        errorHandler = quietPngError;
        warningHandler = quietPngWarning;
    }
    libpngOwn(png, errorPointer, errorHandler, warningHandler);
}
