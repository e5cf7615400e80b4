// SPDX-License-Identifier: Zlib
#ifndef KORVANE_FRAMECLOCK_H
#define KORVANE_FRAMECLOCK_H

/// Where a CFrameClock reads the time and how it waits. SystemTime() is the
/// system's; a test hands in its own, to step time by hand.
class CTimeSource {
  public:
    /// Seconds on a steady clock, from any origin.
    virtual double Now() = 0;
    /// Gives the thread up for about `seconds`.
    virtual void Sleep(double seconds) = 0;

  protected:
    ~CTimeSource() {}
};

/// The system's steady clock, with microsecond or finer resolution; it sleeps
/// natively (to the microsecond on POSIX systems, the millisecond elsewhere)
/// and in the browser hands the page back for the time (SDL_Delay).
CTimeSource& SystemTime();

/// A state's time: the seconds each pass took, an optional cap on the passes
/// a second, and a fixed-step accumulator. Call Tick once a pass (in Update):
///
/// @code
/// void CPlayState::Init() { clock.SetFrameCap(60); clock.SetFixedStep(1.0 / 120); }
/// void CPlayState::Resume() { clock.Restart(); } // the time covered is not a frame
/// void CPlayState::Update(CGameEngine*) {
///     clock.Tick();
///     while (clock.Step()) {
///         Simulate(clock.StepSeconds());
///     }
/// }
/// @endcode
///
/// The cap keeps a schedule, one deadline a period after the last, so the
/// passes average exactly the period even where a sleep is only accurate to a
/// millisecond; a pass that falls behind by more than a period starts the
/// schedule afresh rather than hurry to catch up. Waiting always sleeps and
/// never spins. A frame counts at most MaxFrameSeconds() (a quarter of a
/// second), so a stall (a debugger, a dragged window) cannot flood the fixed
/// step with work.
class CFrameClock {
  public:
    /// A clock reading `time` (the system's unless a test hands in its own),
    /// with no cap and a step of 1/60 s.
    explicit CFrameClock(CTimeSource& time = SystemTime());

    /// At most this many passes a second; 0 (the start) for no cap.
    void SetFrameCap(double passesPerSecond);

    /// The step of Step(); 1/60 s to start with.
    void SetFixedStep(double seconds);

    /// Ends the pass: waits for the cap if one is set, and returns the seconds
    /// since the last Tick (0 for the first, and the first after Restart),
    /// adding them to the fixed-step accumulator.
    double Tick();

    /// The next Tick starts timing afresh and returns 0: call it in Resume, so
    /// the time spent covered does not come back as one long frame.
    void Restart();

    /// What the last Tick returned.
    double FrameSeconds() const { return frame; }

    /// Takes one fixed step from the accumulator, if it holds one: call it in
    /// a loop after Tick, simulating StepSeconds() each time.
    bool Step();

    /// The fixed step, in seconds.
    double StepSeconds() const { return step; }

    /// How far the accumulator is into the next step, from 0 to 1: for
    /// drawing between the last two simulated positions.
    double Blend() const { return accumulated / step; }

    /// The most a frame counts, in seconds.
    static double MaxFrameSeconds() { return 0.25; }

  private:
    CTimeSource* time;
    double period = 0; // seconds a pass, 0 for no cap
    double step = 1.0 / 60;
    double last = 0;
    double deadline = 0;
    double frame = 0;
    double accumulated = 0;
    bool started = false;
};

#endif
