#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The fonts the font dialog offers, and what a font name that is not one of them stands for,
// as the font configuration (fontconfig) of this system answers.

// The format of a font file, told by its first four bytes. fontconfig reports "CFF" both for
// OpenType fonts with CFF outlines and for bare CFF files, so its format field alone cannot
// tell one from the other.
enum class FontFileKind {
    TrueType, // sfnt version 1.0 or "true": .ttf, and .otf with TrueType outlines
    OpenTypeCff, // "OTTO": .otf with CFF outlines
    Collection, // "ttcf": .ttc, .otc
    Other, // Type 1, bare CFF, bitmap fonts, WOFF, anything else
};

FontFileKind fontFileKind(QByteArrayView head);
// The kind of the file at the path; Other when it cannot be read.
FontFileKind fontFileKindOf(const QString &path);
// TrueType, OpenType (CFF outlines included) and their collections.
bool isTrueTypeKind(FontFileKind kind);

// The names of the families that have at least one TrueType or OpenType file, fonts the
// program added for itself included. Type 1, bare CFF and bitmap fonts are left out.
QStringList trueTypeFamilyNames();

// The spelling of the installed family of that name in any letter case, whatever the kind of
// its files (Type 1 and bitmap fonts included); empty when no family has that name.
QString installedFamilyOfAnyKind(const QString &name);

// The installed family that a font name stands for when the name is not a family itself:
// the first installed family that fontconfig binds to it as an equal (the metric-compatible
// aliases: "Arial" is Liberation Sans, "Times New Roman" Liberation Serif) or that the program
// substitutes for it ("MS Sans Serif"). Empty when the name matches no font and no alias: such
// a name would only be drawn in the desktop's default font.
QString aliasTarget(const QString &name, const QStringList &installedFamilies);
