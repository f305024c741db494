// The program's own errors, one family: each error type has its kind, and its message is the
// text it was raised with. Rows raise the error where the program does when that is cheap.
#include "AppError.h"
#include "BitmapReader.h"
#include "CliCommand.h"
#include "ColorText.h"
#include "CueSheet.h"
#include "DesignFile.h"
#include "DesignJson.h"
#include "FileError.h"
#include "NamedRows.h"
#include "OutOfMemory.h"
#include "PrinterAdjustmentStore.h"
#include "TrackImport.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

// One row: raise must throw, isType checks the dynamic type of what was caught, and kind and
// message are what the caught AppError must report.
struct ErrorCase
{
    const char *name;
    std::function<void()> raise;
    std::function<bool(const AppError &)> isType;
    ErrorKind kind;
    std::string message;
};

// dynamic_cast also accepts classes derived from Error, so this check passes for a subclass too.
template<typename Error> bool isA(const AppError &error)
{
    return dynamic_cast<const Error *>(&error) != nullptr;
}

// Raised as the family's base itself, without a type of its own.
bool isPlainAppError(const AppError &error)
{
    // typeid compares the exact dynamic type, so any class derived from AppError fails here,
    // unlike with isA.
    return typeid(error) == typeid(AppError);
}

// Test names show the row's name, not its bytes.
class ErrorFamily : public testing::TestWithParam<ErrorCase>
{
};

// If raise returns normally, FAIL ends the test. An exception outside the AppError family is not
// caught here and reaches gtest as a test failure.
TEST_P(ErrorFamily, KeepsItsKindAndMessage)
{
    const ErrorCase &row = GetParam();
    try {
        row.raise();
        FAIL() << "nothing thrown";
    } catch (const AppError &error) {
        EXPECT_TRUE(row.isType(error));
        EXPECT_EQ(error.kind(), row.kind);
        EXPECT_EQ(std::string(error.what()), row.message);
        // Callers that still catch the standard base see the same message.
        EXPECT_EQ(std::string(static_cast<const std::runtime_error &>(error).what()), row.message);
    }
}

// The integer_out_of_range row throws its own type but with the same text as a conversion error.
INSTANTIATE_TEST_SUITE_P(
    Types, ErrorFamily,
    testing::Values(
        ErrorCase {"convert_error", [] { StringToInteger("big"); }, isA<EConvertError>,
                   ErrorKind::Parse, "'big' is not a valid integer value"},
        ErrorCase {"integer_out_of_range", [] { StringToInteger("4294967296"); },
                   isA<EIntegerRangeError>, ErrorKind::Parse,
                   "'4294967296' is not a valid integer value"},
        ErrorCase {"design_value",
                   [] {
                       // The section, key and value are passed separately, and what() gives only
                       // the wrapped error's text.
                       throw EDesignValueError(EConvertError("'big' is not a valid integer value"),
                                               "ftf", "size", "big");
                   },
                   isA<EDesignValueError>, ErrorKind::Parse, "'big' is not a valid integer value"},
        ErrorCase {"file_error", [] { throw EFileError("Unable to read album.vnx"); },
                   isA<EFileError>, ErrorKind::Io, "Unable to read album.vnx"},
        ErrorCase {"out_of_memory",
                   [] { throw EOutOfMemory(outOfMemoryMessage("read the picture cover.png")); },
                   isA<EOutOfMemory>, ErrorKind::Memory,
                   "Not enough memory to read the picture cover.png"},
        ErrorCase {"picture_missing", [] { readPictureFile("/nonexistent/cover.bmp"); },
                   isA<EFOpenError>, ErrorKind::Io, "Cannot open file /nonexistent/cover.bmp"},
        ErrorCase {"bitmap_not_valid", [] { decodePicture(QByteArray("BM"), PictureFormat::Bmp); },
                   isA<EInvalidGraphic>, ErrorKind::Parse, "Bitmap image is not valid"},
        ErrorCase {"png_not_valid",
                   [] { decodePicture(QByteArray("\x89PNG\r\n\x1a\n", 8), PictureFormat::Png); },
                   isA<EInvalidGraphic>, ErrorKind::Parse, "Image file is not valid"},
        ErrorCase {"picture_too_large", [] { checkPixelCount(20000, 30000, kMaxBitmapBytes); },
                   isA<EBitmapTooLarge>, ErrorKind::Limit,
                   "Bitmap image is too large (20000 \u00d7 30000 pixels)"},
        ErrorCase {"cue_sheet_line", [] { throw CueParseError(7, "TRACK before FILE"); },
                   isA<CueParseError>, ErrorKind::Parse, "line 7: TRACK before FILE"},
        ErrorCase {"track_import", [] { throw TrackImportError("No audio files in /music"); },
                   isA<TrackImportError>, ErrorKind::Io, "No audio files in /music"},
        ErrorCase {"cli_error", [] { throw CliError("album.vnx: no such file"); }, isA<CliError>,
                   ErrorKind::Io, "album.vnx: no such file"},
        ErrorCase {"design_json", [] { throw DesignJsonError("title: not a string"); },
                   isA<DesignJsonError>, ErrorKind::Parse, "title: not a string"},
        ErrorCase {
            "printer_adjustment_out_of_range",
            [] {
                // 51 mm is enough for save to refuse. The row expects the range message rather
                // than a file error, so the path is never reached.
                PrinterAdjustment adjustment;
                adjustment.correction.offsetXMm = 51;
                PrinterAdjustmentStore("/nonexistent/cdvennix.conf").save("Laser", adjustment);
            },
            isPlainAppError, ErrorKind::Limit, "The printer adjustment is out of range."}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.name); });

// What the window's command guard and the tool's main make of the exception being handled.
struct ReportCase
{
    // Like ErrorCase, but there is no type check, because the report keeps only the kind and the
    // message.
    const char *name;
    std::function<void()> raise;
    ErrorKind kind;
    std::string message;
};

class CurrentErrorReport : public testing::TestWithParam<ReportCase>
{
};

TEST_P(CurrentErrorReport, NamesKindAndMessage)
{
    try {
        GetParam().raise();
        FAIL() << "nothing thrown";
    } catch (...) {
        // Called inside catch (...) because it inspects the exception being handled. The action
        // text appears only in the memory message, as "Not enough memory to render album.vnx".
        const ErrorReport report = currentErrorReport("render album.vnx");
        EXPECT_EQ(report.kind, GetParam().kind);
        EXPECT_EQ(report.message, GetParam().message);
    }
}

// Own errors keep their kind and text, and standard library errors become Internal with their
// what(). Anything that is not an exception gives "Unknown error".
INSTANTIATE_TEST_SUITE_P(
    Exceptions, CurrentErrorReport,
    testing::Values(ReportCase {"own_error", [] { throw EFileError("Unable to write to a.vnx"); },
                                ErrorKind::Io, "Unable to write to a.vnx"},
                    ReportCase {"no_memory", [] { throw std::bad_alloc(); }, ErrorKind::Memory,
                                "Not enough memory to render album.vnx"},
                    ReportCase {"library_fault", [] { throw std::out_of_range("vector::at"); },
                                ErrorKind::Internal, "vector::at"},
                    ReportCase {"not_an_exception", [] { throw 42; }, ErrorKind::Internal,
                                "Unknown error"}),
    [](const testing::TestParamInfo<ReportCase> &info) { return std::string(info.param.name); });

} // namespace
