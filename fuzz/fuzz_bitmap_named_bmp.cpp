// libFuzzer target: the picture reader on any bytes under a bitmap's name, as a design or the
// image page names a `.bmp` file. A read ends with a picture or with the reader's own error;
// a PNG or JPEG is told what to be named only when it reads as one under that name.
#include "BitmapReader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr long long kFuzzBudget = 16LL * 1024 * 1024;

bool readsAs(const QByteArray &bytes, PictureFormat format)
{
    try {
        return decodePicture(bytes, format, kFuzzBudget) != nullptr;
    } catch (const EInvalidGraphic &) {
    } catch (const EBitmapTooLarge &) {
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv); // image plug-ins are found through the application
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<PictureFormat> content = pictureFormatOfContent(bytes);
    try {
        const auto picture = decodePicture(bytes, PictureFormat::Bmp, kFuzzBudget);
        if (!picture || picture->image().isNull() || content != PictureFormat::Bmp)
            std::abort();
    } catch (const EInvalidGraphic &e) {
        const std::string message = e.what();
        const std::string png
            = "Bitmap image is not valid: the file is a PNG picture; name it .png";
        const std::string jpeg
            = "Bitmap image is not valid: the file is a JPEG picture; name it .jpg";
        if (message == png) {
            if (content != PictureFormat::Png || !readsAs(bytes, PictureFormat::Png))
                std::abort();
        } else if (message == jpeg) {
            if (content != PictureFormat::Jpeg || !readsAs(bytes, PictureFormat::Jpeg))
                std::abort();
        } else if (message != "Bitmap image is not valid") {
            std::abort();
        } else if (content && *content != PictureFormat::Bmp && readsAs(bytes, *content)) {
            std::abort(); // a good PNG or JPEG that was not told what to be named
        }
    } catch (const EBitmapTooLarge &) {
    }
    return 0;
}
