#include "SystemPrinters.h"

#include "NamedRows.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// A paper's name as CUPS gives it for a printer's "media" or "PageSize", and what it is.
struct PaperNameRow
{
    const char *name;
    const char *paperName;
    std::optional<PaperKind> paper;
};

class PaperNamed : public testing::TestWithParam<PaperNameRow>
{
};

TEST_P(PaperNamed, IsA4OrLetterOnlyForThosePapers)
{
    EXPECT_EQ(paperNamed(QString::fromUtf8(GetParam().paperName)), GetParam().paper);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PaperNamed,
    testing::Values(PaperNameRow {"pwg_a4", "iso_a4_210x297mm", PaperKind::A4},
                    PaperNameRow {"pwg_letter", "na_letter_8.5x11in", PaperKind::Letter},
                    PaperNameRow {"pwg_name_of_its_own_by_size", "om_office-sheet_210x297mm",
                                  PaperKind::A4},
                    PaperNameRow {"with_tray_and_type", "na_letter_8.5x11in,tray-1,stationery",
                                  PaperKind::Letter},
                    PaperNameRow {"driver_a4", "A4", PaperKind::A4},
                    PaperNameRow {"driver_letter", "Letter", PaperKind::Letter},
                    PaperNameRow {"driver_variant", "A4.Borderless", PaperKind::A4},
                    // Papers whose names hold "letter" or "a4" but are other sizes.
                    PaperNameRow {"government_letter", "na_govt-letter_8x10in", std::nullopt},
                    PaperNameRow {"letter_extra", "na_letter-extra_9.5x12in", std::nullopt},
                    PaperNameRow {"ra4", "iso_ra4_215x305mm", std::nullopt},
                    PaperNameRow {"driver_a4_extra", "A4Extra", std::nullopt},
                    PaperNameRow {"a5", "iso_a5_148x210mm", std::nullopt},
                    PaperNameRow {"legal", "Legal", std::nullopt},
                    PaperNameRow {"nothing", "", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// This test program reaches CUPS through a socket that does not exist (main() sets
// CUPS_SERVER): no print system, so no printers, no default and no paper.
TEST(CupsPrinters, WithoutAServerThereAreNoPrinters)
{
    const std::unique_ptr<SystemPrinters> printers = systemPrinters();
    EXPECT_TRUE(printers->printerNames().isEmpty());
    EXPECT_EQ(printers->defaultPrinterName(), QString());
    EXPECT_EQ(printers->defaultPaper(QStringLiteral("Office")), std::nullopt);
    EXPECT_EQ(printers->defaultPaper(QString()), std::nullopt);
}

// Without a server a job is refused with a reason, for a named printer and the default alike.
TEST(CupsPrinters, WithoutAServerAJobIsRefusedWithAReason)
{
    const std::unique_ptr<SystemPrinters> printers = systemPrinters();
    for (const QString &printer : {QStringLiteral("Office"), QString()}) {
        PrintJob job;
        job.printer = printer;
        job.title = QStringLiteral("title");
        job.pdf = "%PDF-1.4\n";
        job.options = {{"copies", "1"}};
        const std::optional<QString> refused = printers->print(job);
        ASSERT_TRUE(refused.has_value()) << printer.toStdString();
        EXPECT_FALSE(refused->isEmpty()) << printer.toStdString();
    }
}

} // namespace
