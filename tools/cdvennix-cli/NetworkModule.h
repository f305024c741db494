#pragma once

#include "WebFetcher.h"

#include <memory>

// The tool's network module (cdvennix-network.so) holds the fetcher on Qt Network; the tool
// opens it for read-disc --lookup only, so that no other command loads Qt Network.

// A fetcher of the module, looked for beside the tool (the build tree), then in the installed
// library directory; the module stays open to the end of the process. Throws CliError when the
// module is missing or is not the tool's.
std::unique_ptr<WebFetcher> openNetworkFetcher();
