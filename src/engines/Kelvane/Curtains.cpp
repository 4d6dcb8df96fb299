/*
 * Simulates a hanging cloth as a grid of Verlet points joined by connections, drawn as textured
 * triangles, with two pegs that drag its top corners. The constructor hands the same point objects
 * to the grid and the solver and fixes the triangle indices and texture coordinates; afterwards
 * draw rewrites only the vertex positions. On a stage, the enter-frame event runs update, which
 * moves the points, settles pegs and corners, tests for opening, runs the solver and redraws. A
 * press only chooses the corner to drag; update does the moving.
 */
#include "engines/Kelvane/Curtains.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <exception>

Curtains::Curtains(std::shared_ptr<rt::BitmapData> source, double width, double height, int gridX, int gridY,
                   double minX, double maxX, std::shared_ptr<rt::DisplayNode> leftPeg,
                   std::shared_ptr<rt::DisplayNode> rightPeg)
    : _bitmapData(std::move(source)), _gridX(gridX), _gridY(gridY), _minX(minX), _maxX(maxX) {
    // The steps and texture coordinates divide by the point count less one, so a side of 1 would
    // divide by zero.
    if (_gridX < 2 || _gridY < 2) {
        rt::Log::warn("Curtains: a grid needs 2 or more points per side; got " + std::to_string(gridX) +
                      " x " + std::to_string(gridY));
        _gridX = std::max(_gridX, 2);
        _gridY = std::max(_gridY, 2);
    }
    if (!std::isfinite(width) || !std::isfinite(height)) width = height = 0;
    // The negated test catches NaN as well as a reversed range; both limits then become one value,
    // so 10 to 5 turns into 10 to 10. The std::clamp calls in update need a lower limit no greater
    // than the upper.
    if (!(_minX <= _maxX)) _maxX = _minX = std::isfinite(_minX) ? _minX : 0;

    const double stepX = width / (_gridX - 1), stepY = height / (_gridY - 1);
    _grid.resize(static_cast<size_t>(_gridX));
    _indexLookup.resize(static_cast<size_t>(_gridX));
    for (int x = 0; x < _gridX; ++x) {
        for (int y = 0; y < _gridY; ++y) {
            auto p = std::make_shared<VerletPoint>(x * stepX, y * stepY);
            if (y == 0) p->mobileY = false;
            _grid[static_cast<size_t>(x)].push_back(p);
            _verlet.addPoint(p);
            // Points are numbered down each column: with 4 rows, column 2, row 1 is 2 * 4 + 1 = 9.
            // _vertices and _uv are filled in the same order, so one index serves them all.
            _indexLookup[static_cast<size_t>(x)].push_back(x * _gridY + y);
            _vertices.push_back({p->x(), p->y()});
            _uv.push_back({static_cast<double>(x) / (_gridX - 1), static_cast<double>(y) / (_gridY - 1)});
        }
    }

    const double diagMin = std::hypot(stepX / 3, stepY / 3), diagMax = std::hypot(1.3 * stepX, 1.3 * stepY);
    auto connect = [&](int x1, int y1, int x2, int y2, double lo, double hi) {
        _verlet.addConnection(std::make_shared<VerletConnection>(point(x1, y1), point(x2, y2), lo, hi));
    };
    for (int x = 0; x < _gridX; ++x) {
        for (int y = 0; y < _gridY; ++y) {
            // Linking only rightwards and downwards, with both downward diagonals, joins each
            // neighbouring pair once: a 3 x 3 grid gets 6 + 6 + 4 + 4 = 20 connections. The limits
            // let a step of 30 shrink to 10 or stretch to 39.
            if (x < _gridX - 1) connect(x, y, x + 1, y, stepX / 3, 1.3 * stepX);
            if (y < _gridY - 1) connect(x, y, x, y + 1, stepY / 3, 1.3 * stepY);
            if (x < _gridX - 1 && y < _gridY - 1) connect(x, y, x + 1, y + 1, diagMin, diagMax);
            if (x > 0 && y < _gridY - 1) connect(x, y, x - 1, y + 1, diagMin, diagMax);
        }
    }

    for (int x = 0; x < _gridX - 1; ++x) {
        for (int y = 0; y < _gridY - 1; ++y) {
            _vertexIndices.insert(_vertexIndices.end(),
                                  {indexOf(x, y), indexOf(x + 1, y), indexOf(x, y + 1)});
            _vertexIndices.insert(_vertexIndices.end(),
                                  {indexOf(x, y + 1), indexOf(x + 1, y), indexOf(x + 1, y + 1)});
        }
    }

    _leftPeg = makePeg(std::move(leftPeg));
    _rightPeg = makePeg(std::move(rightPeg));
    _leftPeg->setName("prishepkaMC");
    _rightPeg->setName("prishepka2MC");
    addChild(_leftPeg);
    addChild(_rightPeg);
    _leftPeg->setPosition(0, 0);
    _rightPeg->setPosition(width, 0);
    draw();
}

Curtains::~Curtains() {
    pressSub_.disconnect();
    releaseSub_.disconnect();
}

// Never returns null, so the pegs can be used unchecked elsewhere. Art that throws or comes back
// null leads to the drawn peg instead of stopping the construction.
std::shared_ptr<rt::DisplayNode> Curtains::makePeg(std::shared_ptr<rt::DisplayNode> given) const {
    if (given) return given;
    try {
        if (auto art = rt::ArtLibrary::current().create("prishepka")) return art;
    } catch (const std::exception& e) {
        rt::Log::warn(std::string("Curtains: no peg art: ") + e.what());
    }
    // A plain peg, so the curtain can still be dragged open without the art.
    auto peg = std::make_shared<rt::DisplayNode>();
    auto& g = peg->graphics();
    g.lineStyle(1, 0x5A3A1A);
    g.beginFill(0xC8A165);
    g.drawRect(-5, -14, 10, 24);
    g.endFill();
    return peg;
}

const std::shared_ptr<VerletPoint>& Curtains::point(int column, int row) const {
    return _grid[static_cast<size_t>(std::clamp(column, 0, _gridX - 1))]
                [static_cast<size_t>(std::clamp(row, 0, _gridY - 1))];
}

void Curtains::onAddedToStage() {
    if (started_) return;
    rt::Stage* s = stage();
    if (!s) return;
    started_ = true;
    listenWhileShown<>(s->enterFrame, [this] { update(); });
    pressSub_ = s->addEventListener(
        rt::ev::MouseDown,
        [this](rt::TreeEvent& e) {
            if (auto p = dynamic_cast<rt::PointerEvent*>(&e)) pressAt(p->stagePoint());
        },
        *this);
}

void Curtains::onRemovedFromStage() {
    pressSub_.disconnect();
    releaseSub_.disconnect();
    _dragTarget.reset();
    BOOL_LEFT = BOOL_RIGHT = false;
}

void Curtains::pressAt(rt::Point at) {
    if (rt::Stage* s = stage()) {
        // Dropping the earlier subscription keeps one release listener at a time. It sits on the
        // stage, so letting go away from the peg still ends the drag.
        releaseSub_.disconnect();
        releaseSub_ = s->addEventListener(
            rt::ev::MouseUp, [this](rt::TreeEvent&) { release(); }, *this);
    }
    if (_leftPeg->hitTestPoint(at.x, at.y, true)) {
        _dragTarget = topLeft();
        BOOL_LEFT = true;
        rt::Log::line("curtains", "drag1");
    }
    // This is not an else: where the pegs overlap, both flags are set and the right corner is the
    // one dragged.
    if (_rightPeg->hitTestPoint(at.x, at.y, true)) {
        _dragTarget = topRight();
        BOOL_RIGHT = true;
        rt::Log::line("curtains", "drag2");
    }
}

void Curtains::release() {
    releaseSub_.disconnect();
    _dragTarget.reset();
    BOOL_LEFT = BOOL_RIGHT = false;
}

void Curtains::update() {
    if (STOP_UPDATE) return;
    graphics().clear();

    for (int x = 0; x < _gridX; ++x) {
        for (int y = 0; y < _gridY; ++y) {
            VerletPoint& p = *point(x, y);
            p.setVelocityY(p.velocityY() * (1 - _friction));
            if (y == 0) {
                p.setVelocityX(p.velocityX() * (1 - _frictionTop));
            } else {
                p.setVelocityX(p.velocityX() * (1 - _friction));
                p.setY(p.y() + _gravity);
            }
            p.setX(std::clamp(p.x(), _minX, _maxX));
        }
    }

    // During a drag the pegs follow the corners, including the corner that is not held, which the
    // cloth may have pulled along. Without a drag this is skipped and the pegs stay put.
    if (_dragTarget) {
        rt::Stage* s = stage() ? stage() : rt::Stage::current();
        if (s) _dragTarget->setX(globalToLocal(s->pointer().position()).x);
        _leftPeg->setX(topLeft()->x());
        _rightPeg->setX(topRight()->x());
    }

    _leftPeg->setX(std::clamp(_leftPeg->x(), 0.0, kPegMaxX));
    _rightPeg->setX(std::clamp(_rightPeg->x(), 0.0, kPegMaxX));
    topLeft()->setX(std::clamp(topLeft()->x(), _minX, _maxX));
    topRight()->setX(std::clamp(topRight()->x(), _minX, _maxX));

    // The pegs have the last word: a corner dragged to -30 puts its peg at -30, the peg is clamped
    // to 0, and the corner comes back to 0. Outside a drag this undoes what the solver did to the
    // corners in the frame before.
    topLeft()->setX(_leftPeg->x());
    topRight()->setX(_rightPeg->x());

    // The flag keeps the signal from repeating on later frames while the peg stays open. Handlers
    // run before it is set, so they still read CURTAINS_OPEN as false.
    if (_rightPeg->x() <= kOpenX && !CURTAINS_OPEN) {
        opened.emit();
        CURTAINS_OPEN = true;
        rt::Log::line("curtains", "Curtains opens");
    }

    _verlet.update();
    draw();
}

void Curtains::draw() {
    for (int x = 0; x < _gridX; ++x)
        for (int y = 0; y < _gridY; ++y) {
            const VerletPoint& p = *point(x, y);
            _vertices[static_cast<size_t>(indexOf(x, y))] = {p.x(), p.y()};
        }
    auto& g = graphics();
    g.clear();
    if (_bitmapData)
        g.beginBitmapFill(_bitmapData, rt::Matrix{}, false, true);
    else
        g.beginFill(0x8A6F5A); // no texture: the cloth still shows, and still hides what is behind it
    g.drawTriangles(_vertices, _vertexIndices, _uv);
    g.endFill();
}

// Moves the peg rather than answering a question. The opening test comes with the next update, and
// a drag under way then puts the peg back at its corner first.
void Curtains::isOpen() {
    _rightPeg->setX(kOpenX);
}

// The offset goes into the bitmap's own pixels, so calls add up and other holders of the same
// bitmap see the change.
void Curtains::shiftColor(double by) {
    if (!_bitmapData) return;
    rt::ColorTransform ct;
    ct.ro = ct.go = ct.bo = by;
    _bitmapData->colorTransform(kColorRect, ct);
}

void Curtains::changeColor() {
    shiftColor(-20);
}

void Curtains::resetColor() {
    shiftColor(20);
}

// Reading the top point is enough, because setLockLeft gives the whole column the same value.
bool Curtains::lockLeft() const {
    return !point(0, 0)->mobileX;
}

void Curtains::setLockLeft(bool v) {
    for (int y = 0; y < _gridY; ++y)
        point(0, y)->mobileX = !v;
}

bool Curtains::lockRight() const {
    return !point(_gridX - 1, 0)->mobileX;
}

void Curtains::setLockRight(bool v) {
    for (int y = 0; y < _gridY; ++y)
        point(_gridX - 1, y)->mobileX = !v;
}
