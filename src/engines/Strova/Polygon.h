#pragma once
// A filled outline over particles; it redraws itself each frame and leaves the world once one of its
// corners has.
#include "runtime/display/DisplayNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Particle;
class StrovaWorld;

class Polygon : public rt::DisplayNode {
  public:
    explicit Polygon(std::vector<std::shared_ptr<Particle>> spots, uint32_t color = 0, double alpha = 0.5);

    std::vector<std::shared_ptr<Particle>> spots;
    uint32_t color = 0;

    void setWorld(const std::shared_ptr<StrovaWorld>& w) { world_ = w; }
    void redraw();
    void drawSel();
    void clearGarbage();
    std::string genString() const;

  protected:
    void onAddedToStage() override;

  private:
    void tracePath(uint32_t fill, double fillAlpha);

    std::weak_ptr<StrovaWorld> world_;
    rt::Connection frameSub_;
    bool garbage_ = false;
};
