#pragma once
// A window curtain of cloth: a textured mesh of verlet points hanging from its top row, with a clothes peg
// at each top corner. Dragging the right peg far enough left opens it, once, and tells its owner through
// `opened`. It runs itself from its own frame notifications while shown.
#include "engines/Kelvane/verlet/VerletSystem.h"
#include "runtime/core/Signal.h"
#include "runtime/display/DisplayNode.h"
#include "runtime/geom/Geom.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class BitmapData;
}

class Curtains : public rt::DisplayNode {
  public:
    // The pegs default to the art "prishepka"; a curtain made without that art draws simple pegs itself.
    Curtains(std::shared_ptr<rt::BitmapData> source, double width, double height, int gridX, int gridY,
             double minX, double maxX, std::shared_ptr<rt::DisplayNode> leftPeg = nullptr,
             std::shared_ptr<rt::DisplayNode> rightPeg = nullptr);
    ~Curtains() override;

    static constexpr double kPegMaxX = 306;
    static constexpr double kOpenX = 60;
    static constexpr rt::Rect kColorRect{0, 0, 571, 552};

    void changeColor();
    void resetColor();
    void isOpen();
    void stopUpdate() { STOP_UPDATE = true; }
    bool lockLeft() const;
    void setLockLeft(bool v);
    bool lockRight() const;
    void setLockRight(bool v);
    double friction() const { return _friction; }
    double frictionTop() const { return _frictionTop; }
    double gravity() const { return _gravity; }

    // The frame update; public so a host or a test can drive it without a stage.
    void update();
    void pressAt(rt::Point stagePoint);
    void release();

    bool BOOL_LEFT = false, BOOL_RIGHT = false;
    bool CURTAINS_OPEN = false;
    // The moment the curtain opens (its owner plays the sound of it).
    rt::Signal<> opened;
    bool STOP_UPDATE = false;

    const std::shared_ptr<rt::DisplayNode>& prishepkaMC() const { return _leftPeg; }
    const std::shared_ptr<rt::DisplayNode>& prishepka2MC() const { return _rightPeg; }
    const std::shared_ptr<VerletPoint>& point(int column, int row) const;
    const std::shared_ptr<VerletPoint>& dragTarget() const { return _dragTarget; }
    const VerletSystem& verlet() const { return _verlet; }
    const std::vector<rt::Point>& vertices() const { return _vertices; }
    const std::vector<rt::Point>& uvs() const { return _uv; }
    const std::vector<int>& vertexIndices() const { return _vertexIndices; }
    int indexOf(int column, int row) const {
        return _indexLookup[static_cast<size_t>(column)][static_cast<size_t>(row)];
    }

  protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;

  private:
    void shiftColor(double by);
    std::shared_ptr<rt::DisplayNode> makePeg(std::shared_ptr<rt::DisplayNode> given) const;
    const std::shared_ptr<VerletPoint>& topLeft() const { return point(0, 0); }
    const std::shared_ptr<VerletPoint>& topRight() const { return point(_gridX - 1, 0); }
    void draw();

    std::shared_ptr<rt::BitmapData> _bitmapData;
    int _gridX, _gridY;
    std::vector<std::vector<std::shared_ptr<VerletPoint>>> _grid; // [column][row]
    VerletSystem _verlet;
    double _gravity = 0.3;
    double _friction = 0.03;
    double _frictionTop = 0.001;
    double _minX, _maxX;
    std::shared_ptr<VerletPoint> _dragTarget;
    std::shared_ptr<rt::DisplayNode> _leftPeg, _rightPeg;
    std::vector<rt::Point> _vertices;
    std::vector<rt::Point> _uv;
    std::vector<int> _vertexIndices;
    std::vector<std::vector<int>> _indexLookup;

    bool started_ = false;
    rt::Connection pressSub_, releaseSub_;
};
