#pragma once

#include "CatalogueLookup.h"

#include <QString>

// What the settings file keeps for the catalogue lookup, in group [lookup]: the services'
// base addresses (musicBrainzServer, coverArtServer: a mirror, or a local server in tests)
// and whether the person agreed to the lookup (consent). A file that is not a regular file is
// neither read nor written.
class LookupSettings
{
public:
    LookupSettings(); // ~/.config/cdvennix/cdvennix.conf
    explicit LookupSettings(QString fileName);

    // The base addresses kept, else the services' own; an address that is not http or https
    // is not taken.
    CatalogueServers servers() const;
    void setServers(const CatalogueServers &servers);
    bool consent() const;
    void setConsent(bool given);

private:
    bool fileUsable() const;
    QString fileName_;
};
