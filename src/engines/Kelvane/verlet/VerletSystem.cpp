/*
 * Moves the points first, then lets the connections correct the new positions.
 */
#include "engines/Kelvane/verlet/VerletSystem.h"

void VerletSystem::update() {
    for (auto it = _points.rbegin(); it != _points.rend(); ++it)
        (*it)->update();
    for (auto it = _connections.rbegin(); it != _connections.rend(); ++it)
        (*it)->update();
}
