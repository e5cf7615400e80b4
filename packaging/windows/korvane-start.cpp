// SPDX-License-Identifier: Zlib
// What the Start-menu shortcut starts: korvane.exe, beside this file, in the
// folder whose pictures it should show. The program reads intro.bmp and
// menu.bmp from its working directory, and a shortcut names one fixed folder,
// so this chooses: the folder it is started from when that holds either
// picture (and is not the program's own), else the player's own folder,
// %APPDATA%\Korvane, when that does, else the program's own folder, which
// holds the shipped pictures. It waits for the program and returns its exit
// status.
#include <windows.h>

#include <string>

namespace {

bool HoldsPictures(const std::wstring& folder) {
    for (const wchar_t* name : {L"\\intro.bmp", L"\\menu.bmp"}) {
        const DWORD attributes = GetFileAttributesW((folder + name).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return true;
        }
    }
    return false;
}

std::wstring CurrentFolder() {
    std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), &folder[0]));
    return folder;
}

std::wstring OwnFolder() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L'\\'));
}

std::wstring PlayersFolder() {
    std::wstring appData(32768, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", &appData[0], static_cast<DWORD>(appData.size()));
    if (length == 0 || length >= appData.size()) {
        return L"";
    }
    appData.resize(length);
    return appData + L"\\Korvane";
}

bool SameFolder(const std::wstring& a, const std::wstring& b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring own = OwnFolder();
    const std::wstring current = CurrentFolder();
    const std::wstring players = PlayersFolder();
    std::wstring folder = own;
    if (!SameFolder(current, own) && HoldsPictures(current)) {
        folder = current;
    } else if (!players.empty() && HoldsPictures(players)) {
        folder = players;
    }

    std::wstring program = own + L"\\korvane.exe";
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process)) {
        const std::wstring message = L"Korvane could not be started: " + program + L" did not start.";
        MessageBoxW(nullptr, message.c_str(), L"Korvane", MB_ICONERROR);
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
