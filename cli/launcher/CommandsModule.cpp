#include "CommandsModule.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif
#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

namespace orvo::launcher {
namespace {

namespace fs = std::filesystem;

// A path as UTF-8 text for a message (string() would throw on Windows for a name outside the
// code page).
std::string shown(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The folder of this executable as the system names it, symbolic links resolved (so a link in
// /usr/local/bin still finds the package's module); empty when the system will not say.
fs::path systemExecutableFolder() {
    std::error_code ignored;
#if defined(_WIN32)
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) return {};
    path.resize(length);
    return fs::path(path).parent_path();
#elif defined(__APPLE__)
    uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::string path(size, '\0');
    if (_NSGetExecutablePath(path.data(), &size) != 0) return {};
    return fs::canonical(path.c_str(), ignored).parent_path();
#else
    return fs::read_symlink("/proc/self/exe", ignored).parent_path();
#endif
}

// Without /proc (a chroot, a container), the path the program was started by, when it has one.
fs::path executableFolder(const char* argv0) {
    if (fs::path folder = systemExecutableFolder(); !folder.empty()) return folder;
    const fs::path started = argv0 ? fs::path(argv0) : fs::path();
    if (!started.has_parent_path()) return {};
    std::error_code ignored;
    const fs::path resolved = fs::canonical(started, ignored);
    return resolved.empty() ? fs::path() : resolved.parent_path();
}

CommandsEntry openModule(const fs::path& path, std::string& why) {
#ifdef _WIN32
    // Its dependencies (Qt) lie beside the program or in the module's own folder; a development
    // set-up may have them only on PATH.
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DEFAULT_DIRS | LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR);
    if (module == nullptr) module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        why = "error " + std::to_string(GetLastError());
        return nullptr;
    }
    auto entry = reinterpret_cast<CommandsEntry>(GetProcAddress(module, kCommandsEntryName));
    if (entry == nullptr) why = std::string("it has no ") + kCommandsEntryName;
    return entry;
#else
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        why = dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<CommandsEntry>(dlsym(module, kCommandsEntryName));
    if (entry == nullptr) why = std::string("it has no ") + kCommandsEntryName;
    return entry;
#endif
}

}  // namespace

CommandsEntry loadCommandsModule(const char* argv0, std::string& error) {
    const fs::path folder = executableFolder(argv0);
    if (folder.empty()) {
        error = "the folder of this program cannot be found";
        return nullptr;
    }
    std::error_code ignored;
    // Beside it first: a launcher and a module that lie together were built together.
    for (const char* relative : {ORVO_COMMANDS_NAME, ORVO_COMMANDS_INSTALLED}) {
        const fs::path candidate = (folder / relative).lexically_normal();
        if (!fs::exists(candidate, ignored)) continue;
        std::string why;
        if (CommandsEntry entry = openModule(candidate, why)) return entry;
        error = shown(candidate) + " cannot be loaded: " + why;
        return nullptr;
    }
    error = std::string("its commands (") + ORVO_COMMANDS_NAME + ") are neither in " +
            shown((folder / ORVO_COMMANDS_INSTALLED).lexically_normal().parent_path()) + " nor in " + shown(folder);
    return nullptr;
}

}  // namespace orvo::launcher
