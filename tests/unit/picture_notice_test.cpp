// SPDX-License-Identifier: Zlib
// The explanation a screen shows in place of a picture it could not load, and
// the text layout it is written with.
#include "picturenotice.h"
#include "screens_fixture.h"
#include "textdraw.h"

#include "fixedfont.inc"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const Colour grey{0xd0, 0xd0, 0xd0};

class PictureNoticeTest : public ScreensTest {
  protected:
    // Every pixel of each character's cell on line `line` (laid out 8 pixels
    // from the window's edges) is grey where the glyph table sets it and black
    // elsewhere.
    ::testing::AssertionResult ShowsLine(int line, const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char* rows = fixedFontRows[text[i] - fixedFontFirst];
            for (int row = 0; row < fixedFontHeight; ++row) {
                for (int x = 0; x < fixedFontWidth; ++x) {
                    const bool set = rows[row] & (0x80 >> x);
                    const int px = 8 + static_cast<int>(i) * fixedFontWidth + x;
                    const int py = 8 + line * fixedFontHeight + row;
                    if (!ShowsAt(px, py, set ? grey : black)) {
                        return ::testing::AssertionFailure() << "'" << text[i] << "' of line " << line
                                                             << " at pixel (" << px << ", " << py << ")";
                    }
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
};

} // namespace

TEST_F(PictureNoticeTest, AMissingPictureIsExplainedInTheWindowUntilAPictureLoads) {
    std::remove("menu.bmp");
    testing::internal::CaptureStderr();
    Queue("SPACE");
    Pass();
    const std::string message = testing::internal::GetCapturedStderr();
    const std::string folder = PictureFolder();
    EXPECT_NE(message.find(" (in the folder " + folder + ")\n"), std::string::npos) << message;

    EXPECT_TRUE(ShowsLine(0, "The picture \"menu.bmp\" cannot be shown."));
    EXPECT_TRUE(ShowsLine(2, "Looked for in the folder:"));
    EXPECT_TRUE(ShowsLine(3, folder.substr(0, 40)));
    EXPECT_TRUE(ShowsLine(5, "Reason:"));
    EXPECT_EQ(Shown(), 'K') << "the corners stay black";

    Queue("ESCAPE");
    Pass();
    EXPECT_EQ(Shown(), 'I');
    EXPECT_EQ(PictureFailureText(), "") << "a picture that loads clears the explanation";
}

TEST(WrapText, BreaksAtNewlinesThenAtTheLastSpaceOrSlashThatFits) {
    const struct {
        const char* text;
        int columns;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 10, {""}},
        {"a\n\nb", 10, {"a", "", "b"}},
        {"the quick brown fox", 10, {"the quick ", "brown fox"}},
        {"/home/player/pictures", 10, {"/home/", "player/", "pictures"}},
        {"C:\\Users\\Player", 10, {"C:\\Users\\", "Player"}},
        {"abcdefghijklmnop", 10, {"abcdefghij", "klmnop"}},
        {"exactly10!", 10, {"exactly10!"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrapText(c.text, c.columns), c.lines) << '"' << c.text << '"';
    }
}

// Characters the font lacks (beyond ASCII, control characters) are drawn as
// '?', not as whatever bytes lie outside the table.
TEST_F(PictureNoticeTest, CharactersOutsideTheFontAreDrawnAsQuestionMarks) {
    SDL_Surface* screen = game.screen;
    ASSERT_EQ(screen->format->BytesPerPixel, 2);
    SDL_FillRect(screen, nullptr, 0);
    DrawTextLine(screen, 0, 0, "\xe9\t\x7f?", 0xffff);
    DrawTextLine(screen, 0, 20, "????", 0xffff);
    const auto at = [screen](int x, int y) {
        return static_cast<const Uint16*>(screen->pixels)[y * screen->pitch / 2 + x];
    };
    int lit = 0;
    for (int y = 0; y < textLineHeight; ++y) {
        for (int x = 0; x < 4 * textCharWidth; ++x) {
            EXPECT_EQ(at(x, y), at(x, y + 20)) << x << ", " << y;
            lit += at(x, y + 20) != 0;
        }
    }
    EXPECT_GT(lit, 0);
}
