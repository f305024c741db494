/*
 * Answers the font dialog's questions through fontconfig: which families have a TrueType or
 * OpenType file, how an installed family of any kind spells a name, and which listed family a name
 * that is not listed stands for. Each query lists the fonts of the current configuration with an
 * empty pattern and frees every fontconfig object through a unique_ptr deleter, early returns
 * included. A file's kind comes from its first four bytes. trueTypeFamilyNames keeps each path's
 * verdict in a static hash for the rest of the run. aliasTarget only ever returns a spelling taken
 * from the list it is given.
 */
#include "InstalledFonts.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QSet>
#include <fontconfig/fontconfig.h>
#include <memory>

namespace {

// Lets unique_ptr free each fontconfig object with its own destroy function on every return path.
struct PatternDeleter
{
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter
{
    void operator()(FcObjectSet *set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter
{
    void operator()(FcFontSet *set) const { FcFontSetDestroy(set); }
};

QString fcString(const FcChar8 *text)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text));
}

bool containsName(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

// Gives the list's own letter case for a name matched in any case, the first match winning:
// "arial" against a list holding "Arial" gives "Arial". Empty when nothing matches.
QString installedSpelling(const QStringList &installed, const QString &name)
{
    for (const QString &family : installed) {
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            return family;
    }
    return {};
}

} // namespace

FontFileKind fontFileKind(QByteArrayView head)
{
    // An empty or short head, such as a file of fewer than four bytes, is Other.
    if (head.size() < 4)
        return FontFileKind::Other;
    const QByteArrayView tag = head.first(4);
    // The sfnt version tag starts with a zero byte, so it is compared with an explicit length of 4
    // and not as a C string.
    if (tag == QByteArrayView("\x00\x01\x00\x00", 4) || tag == "true")
        return FontFileKind::TrueType;
    if (tag == "OTTO")
        return FontFileKind::OpenTypeCff;
    if (tag == "ttcf")
        return FontFileKind::Collection;
    return FontFileKind::Other;
}

FontFileKind fontFileKindOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FontFileKind::Other;
    // On a short file read returns fewer than four bytes, which fontFileKind answers with Other.
    return fontFileKind(file.read(4));
}

bool isTrueTypeKind(FontFileKind kind)
{
    return kind != FontFileKind::Other;
}

QStringList trueTypeFamilyNames()
{
    // A file's first bytes do not change while the program runs; the dialog asks every time
    // it is made.
    static QHash<QString, bool> trueTypeFiles;

    // An empty pattern matches every font, and the object set keeps only the family and file of
    // each, which is all the loop reads.
    std::unique_ptr<FcPattern, PatternDeleter> all(FcPatternCreate());
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FILE, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, all.get(), objects.get()));
    QStringList families;
    // When fontconfig cannot list, the dialog gets no families.
    if (!fonts)
        return families;
    QSet<QString> seen;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern *font = fonts->fonts[i];
        FcChar8 *file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        const QString path = fcString(file);
        // Each path's header is read at most once per run; later calls take the cached verdict.
        auto known = trueTypeFiles.constFind(path);
        if (known == trueTypeFiles.constEnd())
            known = trueTypeFiles.insert(path, isTrueTypeKind(fontFileKindOf(path)));
        if (!*known)
            continue;
        FcChar8 *family = nullptr;
        // A font may carry several family names, and all are listed. Families appear in the order
        // first seen, and a name repeated in other files is dropped; this check is case-sensitive.
        for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
            const QString name = fcString(family);
            if (!seen.contains(name)) {
                seen.insert(name);
                families << name;
            }
        }
    }
    return families;
}

QString installedFamilyOfAnyKind(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    std::unique_ptr<FcPattern, PatternDeleter> all(FcPatternCreate());
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, all.get(), objects.get()));
    if (!fonts)
        return {};
    // Unlike trueTypeFamilyNames, this reads no file and skips no kind. After trimming, " foo "
    // finds an installed "Foo".
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8 *family = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch;
             ++n) {
            QString installed = fcString(family);
            if (installed.compare(trimmed, Qt::CaseInsensitive) == 0)
                return installed;
        }
    }
    return {};
}

QString aliasTarget(const QString &name, const QStringList &installedFamilies)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    // A listed name stands for itself, given back in the list's spelling.
    if (containsName(installedFamilies, trimmed))
        return installedSpelling(installedFamilies, trimmed);

    // The program's own substitutions come first: they are what the windows draw with.
    for (const QString &substitute : QFont::substitutes(trimmed)) {
        QString installed = installedSpelling(installedFamilies, substitute);
        if (!installed.isEmpty())
            return installed;
    }

    // After substitution the pattern lists the name, then the families fontconfig binds to it
    // strongly (its equals), then weakly bound look-alikes and the desktop's default fonts,
    // which any name at all gets. Only the strong ones make the name a font of this system.
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    const QByteArray utf8 = trimmed.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(utf8.data()));
    // Runs the configuration's substitution rules on a pattern that holds only the name; if that
    // fails, the name stands for nothing.
    if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern))
        return {};
    FcValue value;
    FcValueBinding binding;
    // Value 0 is the name added above, so the search starts at 1.
    for (int n = 1;
         FcPatternGetWithBinding(pattern.get(), FC_FAMILY, n, &value, &binding) == FcResultMatch;
         ++n) {
        // Weakly bound families are skipped, and so are values that are not strings.
        if (binding == FcValueBindingWeak || value.type != FcTypeString)
            continue;
        QString installed = installedSpelling(installedFamilies, fcString(value.u.s));
        if (!installed.isEmpty())
            return installed;
    }
    return {};
}
