/*
 * Keeps the catalogue lookup's server addresses and the consent flag in one settings file, through
 * a fresh QSettings on each call, so nothing is cached between calls. Every read and write first
 * asks fileUsable. When the path exists but is not a regular file, reads give the defaults (the
 * services' own addresses, no consent) and writes do nothing. Stored addresses pass through
 * webAddress, so an unusable value falls back to the default instead of failing.
 */
#include "LookupSettings.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <sys/stat.h>

namespace {

const QString kMusicBrainzKey = QStringLiteral("lookup/musicBrainzServer");
const QString kCoverArtKey = QStringLiteral("lookup/coverArtServer");
const QString kConsentKey = QStringLiteral("lookup/consent");

QUrl webAddress(const QVariant &value, const QUrl &otherwise)
{
    const QUrl url(value.toString());
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == "https")
            && !url.host().isEmpty()
        ? url
        : otherwise;
}

} // namespace

LookupSettings::LookupSettings()
    : fileName_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                + QStringLiteral("/cdvennix/cdvennix.conf"))
{
}

LookupSettings::LookupSettings(QString fileName)
    : fileName_(std::move(fileName))
{
}

bool LookupSettings::fileUsable() const
{
    struct stat st
    {
    };
    // Any failure of stat counts as usable, not only a missing file.
    if (::stat(QFile::encodeName(fileName_).constData(), &st) != 0)
        return true; // made when written
    // A directory, device or FIFO at the path is refused.
    return S_ISREG(st.st_mode);
}

CatalogueServers LookupSettings::servers() const
{
    CatalogueServers servers;
    if (!fileUsable())
        return servers;
    const QSettings settings(fileName_, QSettings::NativeFormat);
    servers.musicBrainz = webAddress(settings.value(kMusicBrainzKey), servers.musicBrainz);
    servers.coverArt = webAddress(settings.value(kCoverArtKey), servers.coverArt);
    return servers;
}

void LookupSettings::setServers(const CatalogueServers &servers)
{
    if (!fileUsable())
        return;
    QSettings settings(fileName_, QSettings::NativeFormat);
    settings.setValue(kMusicBrainzKey, servers.musicBrainz.toString());
    settings.setValue(kCoverArtKey, servers.coverArt.toString());
}

bool LookupSettings::consent() const
{
    if (!fileUsable())
        return false;
    const QSettings settings(fileName_, QSettings::NativeFormat);
    return settings.value(kConsentKey, false).toBool();
}

void LookupSettings::setConsent(bool given)
{
    if (!fileUsable())
        return;
    QSettings settings(fileName_, QSettings::NativeFormat);
    settings.setValue(kConsentKey, given);
}
