"""The achievements' pictures, shared by the pop-up and the achievement panel: label, glyph, colour,
in the order of the pop-up's frames (the panel shows the first fourteen). Their words are the game's
achievement table (src/services/ach.cpp), which both screens show."""
MEDALS = [("lev1", "1", "amber"), ("killCitiz", "\u2620", "signal"), ("bankrupt", "$", "signal"),
          ("drive", "\u2691", "lime"), ("hunt", "\u2708", "mist"), ("sim", "\u25b2", "neon"),
          ("oneArmBand", "7", "ember"), ("misog", "\u2640", "signal"), ("testar", "\u2261", "ember"),
          ("xgames", "11", "neon"), ("cinema", "\u25b6", "amber"), ("mistake", "20", "signal"),
          ("sniper", "\u271b", "neon"), ("interrog", "?", "amber"), ("cop1", "\u2605", "lime"),
          ("cop2", "\u2717", "signal"), ("cop3", "\u2714", "lime")]
