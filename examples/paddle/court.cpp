// SPDX-License-Identifier: Zlib
#include "court.h"

namespace {
const float paddleSpeed = 320; // pixels a second
const float speedUp = 1.05f;   // each return makes the ball faster
} // namespace

void CCourt::Reset() {
    ballX = 100, ballY = 40, ballDX = -150, ballDY = 200;
    paddleX = float(width - paddleWidth) / 2;
    score = 0;
    missed = false;
}

void CCourt::Step(float seconds, int direction) {
    paddleX += float(direction) * paddleSpeed * seconds;
    paddleX = paddleX < 0 ? 0 : paddleX > float(width - paddleWidth) ? float(width - paddleWidth) : paddleX;

    // Taken before the move, so that a ball fast enough to pass the paddle's top within one step
    // is still caught.
    const float bottomBefore = ballY + ballSize;
    ballX += ballDX * seconds;
    ballY += ballDY * seconds;
    if (ballX < 0 || ballX > float(width - ballSize)) {
        // Reflects the overshoot back: at 395, past the limit of 392, the ball lands at 2 * 392 -
        // 395 = 389.
        ballX = ballX < 0 ? -ballX : 2 * float(width - ballSize) - ballX;
        ballDX = -ballDX;
    }
    if (ballY < 0) {
        ballY = -ballY;
        ballDY = -ballDY;
    }
    const bool crossesPaddleTop = ballDY > 0 && bottomBefore <= paddleTop && ballY + ballSize >= paddleTop;
    const bool overPaddle = ballX + ballSize >= paddleX && ballX <= paddleX + paddleWidth;
    if (crossesPaddleTop && overPaddle) {
        ballY = float(paddleTop - ballSize);
        // Off the paddle's ends the ball leaves at a steeper angle.
        const float offCentre =
            (ballX + ballSize / 2.0f - (paddleX + paddleWidth / 2.0f)) / (paddleWidth / 2.0f);
        // With ballDX -150 and the ball's centre over the paddle's right end, offCentre is 1 and
        // ballDX becomes (-150 + 120) * 1.05 = -31.5.
        ballDX = (ballDX + offCentre * 120) * speedUp;
        ballDY = -ballDY * speedUp;
        ++score;
    }
    // Nothing bounces off the bottom: once ballY passes 300 the game is lost.
    if (ballY > height) {
        missed = true;
    }
}
