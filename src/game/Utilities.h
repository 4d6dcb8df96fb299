#pragma once
// Global flags that screens and levels share. Nothing here is stored by Utilities itself.

class Utilities {
  public:
    // Scale of on-screen button groups: 1.0 on a screen 5.5 inches wide or narrower, down to 0.57.
    static inline double _dpiFinal = 0;
    // The scale to give button groups: _dpiFinal once the screen has been measured, else 1, so that a
    // level shown before any measurement keeps its buttons rather than shrinking them to nothing.
    static double buttonScale() { return _dpiFinal > 0 ? _dpiFinal : 1; }
    // Stage pixels by which edge controls move outwards on screens wider than 3:2 (0 to 44).
    static inline double _buttOffsetX = 0;
    static inline bool _face = false;             // first social-page bonus taken
    static inline bool _twit = false;             // second social-page bonus taken
    static inline bool _APPLOVIN_VIDEO = false;   // a rewarded video is loaded and ready
    static inline bool _FREE_CASH_SCREEN = false; // the free-cash panel is open

    // Back to the values of a fresh run.
    static void reset();

    struct ScreenScale {
        double dpiFinal;
        double buttOffsetX;
    };
    // The two metrics from what the device reports. A report that cannot be right (a density or a side
    // that is zero, negative or not a number) gives the neutral 1.0 and 0 rather than a wild layout.
    static ScreenScale measureScreen(double fullScreenWidthPx, double dpi, double resolutionX,
                                     double resolutionY);
};
