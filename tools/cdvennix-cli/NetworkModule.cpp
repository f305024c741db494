#include "NetworkModule.h"

#include "CliCommand.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr const char *kModuleName = "cdvennix-network.so";
constexpr const char *kEntryName = "cdvennixNewNetworkFetcher";

std::string dlError()
{
    const char *text = dlerror();
    return text ? text : "unknown error";
}

// Where the module is looked for, in this order: beside the tool, then where the package puts
// it (fromBin: the path from the tool's directory to the installed library directory).
std::vector<std::filesystem::path> networkModulePlaces(const std::filesystem::path &toolDir,
                                                       const std::filesystem::path &fromBin)
{
    return {toolDir / kModuleName, (toolDir / fromBin).lexically_normal() / kModuleName};
}

} // namespace

std::unique_ptr<WebFetcher> openNetworkFetcher()
{
    std::error_code error;
    const std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw CliError("The network module cannot be found: where the tool is is unknown ("
                       + error.message() + ")");
    const std::vector<std::filesystem::path> places
        = networkModulePlaces(tool.parent_path(), CDV_NETWORK_MODULE_FROM_BIN);
    for (const std::filesystem::path &place : places) {
        if (!std::filesystem::is_regular_file(place, error))
            continue;
        // Never closed: Qt Network keeps global state and threads that must not lose their code.
        void *handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw CliError("The network module " + place.string()
                           + " cannot be opened: " + dlError());
        using NewFetcher = WebFetcher *(*)();
        auto *newFetcher = reinterpret_cast<NewFetcher>(dlsym(handle, kEntryName));
        if (!newFetcher)
            throw CliError("The network module " + place.string()
                           + " is not cdvennix-cli's: " + dlError());
        return std::unique_ptr<WebFetcher>(newFetcher());
    }
    throw CliError("The network module " + std::string(kModuleName) + " is missing (looked in "
                   + places.front().parent_path().string() + " and "
                   + places.back().parent_path().string() + "): the lookup cannot be made");
}
