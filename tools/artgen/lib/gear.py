"""The weapon shop's names of its three kinds of gear, tier 1 to 4, and the words the rest of the game uses
for them: the mission map's warnings name the same gear the shop's shelves do."""

SCOPES = ["LIGHT", "CLEAR", "HAWK", "EAGLE"]
STOCKS = ["WOOD", "STEEL", "FIELD", "BLACK"]
AMMO = ["STANDARD", "HOLLOW", "TRACER", "PLASMA"]


def any_of(names):
    """ "HAWK or EAGLE", "HOLLOW, TRACER or PLASMA"."""
    return names[0] if len(names) == 1 else ", ".join(names[:-1]) + " or " + names[-1]
