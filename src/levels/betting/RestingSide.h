#pragma once
// How a coin or a die lies once it is asleep, read from its display rotation: flat, turned over, on
// either side, or leaning (any angle that does not lie square).
class RestingSide {
  public:
    enum class Side {
        Flat,      // -5 to 5 degrees
        Over,      // -180 to -175, 175 to 180
        Clockwise, // 85 to 95: its left side faces up
        Counter,   // -95 to -85: its right side faces up
        Leaning,
    };

    // Rounded to the nearest whole number, halves going up, also below zero: 5.5 gives 6, -5.5 gives -5.
    static int wholeDegrees(double degrees);
    // The side of a rotation in degrees (-180 to 180), taken to the nearest whole degree first.
    static Side of(double degrees);
};
