// SPDX-License-Identifier: Zlib
#ifndef KORVANE_TESTS_PORTABLE_H
#define KORVANE_TESTS_PORTABLE_H

// What the tests need from the system where POSIX and Windows differ: POSIX's
// setenv and unsetenv, and a fresh folder for a test's files.

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

inline void SetEnv(const char* name, const char* value, bool overwrite) {
    if (!overwrite && std::getenv(name)) {
        return;
    }
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

inline void UnsetEnv(const char* name) {
#ifdef _WIN32
    _putenv_s(name, ""); // Windows knows no empty variable: this removes it
#else
    unsetenv(name);
#endif
}

// Makes a new folder in the system's temporary folder, its name starting with
// `prefix`, and returns its path ("" if none could be made).
inline std::string MakeTempFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path parent = fs::temp_directory_path(error);
    std::random_device random;
    for (int attempt = 0; !error && attempt < 100; ++attempt) {
        const fs::path folder = parent / (prefix + std::to_string(random()));
        if (fs::create_directory(folder, error)) {
            return folder.string();
        }
    }
    return "";
}

#endif
