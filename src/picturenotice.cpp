// SPDX-License-Identifier: Zlib
#include "picturenotice.h"

#include "textdraw.h"

#include <cerrno>
#include <vector>
#ifdef _WIN32
#include <direct.h>
// _getcwd takes an int size, so the cast at the call below serves both platforms.
#define getcwd _getcwd
#else
#include <unistd.h>
#endif

namespace {
// Holds one failure at a time; an empty text means there is none to draw.
std::string failureText;
constexpr int margin = 8;
} // namespace

std::string PictureFolder() {
    std::vector<char> buffer(256);
    // ERANGE means the path did not fit, so the buffer doubles (256, 512, 1024, …) and getcwd runs
    // again; any other error gives up.
    while (!getcwd(buffer.data(), static_cast<int>(buffer.size()))) {
        if (errno != ERANGE) {
            return "(unknown folder)";
        }
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

void NotePictureFailure(const char* file, const std::string& folder, const char* reason) {
    failureText = std::string("The picture \"") + file +
                  "\" cannot be shown.\n\nLooked for in the folder:\n" + folder + "\n\nReason:\n" + reason;
}

void ForgetPictureFailure() { failureText.clear(); }

const std::string& PictureFailureText() { return failureText; }

void DrawPictureFailure(SDL_Surface* screen) {
    if (failureText.empty()) {
        return;
    }
    const Uint32 colour = SDL_MapRGB(screen->format, 0xd0, 0xd0, 0xd0);
    // A screen no wider than the two margins gives zero or fewer columns, so wrapping is given at
    // least 1.
    const int columns = (screen->w - 2 * margin) / textCharWidth;
    int y = margin;
    for (const std::string& line : WrapText(failureText, columns > 0 ? columns : 1)) {
        DrawTextLine(screen, margin, y, line, colour);
        y += textLineHeight;
    }
}
