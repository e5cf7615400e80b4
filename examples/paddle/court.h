// SPDX-License-Identifier: Zlib
#ifndef KORVANE_EXAMPLE_COURT_H
#define KORVANE_EXAMPLE_COURT_H

// The paddle game's field, apart from SDL and the engine: a ball bouncing off
// three walls and the paddle along the bottom. Each return scores a point; a
// ball that passes the paddle ends the game. Advanced in fixed steps.
class CCourt {
  public:
    static const int width = 400, height = 300;
    static const int paddleWidth = 64, paddleHeight = 8, paddleTop = height - 24, ballSize = 8;

    // The ball starts high on the left, heading down and left.
    void Reset();

    // Moves the paddle (`direction`: -1 left, 0 still, 1 right) and the ball
    // on by `seconds`.
    void Step(float seconds, int direction);

    float ballX = 0, ballY = 0, ballDX = 0, ballDY = 0; // pixels, pixels a second
    float paddleX = 0;
    int score = 0;
    bool missed = false;
};

#endif
