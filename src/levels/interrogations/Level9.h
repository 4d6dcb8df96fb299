#pragma once
// Story mission 7: the man hangs between two birches that the hero bends down by two ropes, one in each
// hand. Two fingers drag the ropes' ends along the ground; held on a pair of marks while the talk waits,
// they press it on. The cut lets go of both ropes: on a pair of marks the springing birches tear the man
// in two, anywhere else they only let him go. Only a tear after he has told wins.
#include "engines/Strova/RopeRig.h"
#include "levels/mission/Interrogation.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "services/LoopChannel.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class StrovaWorld;
class Constraint;
namespace rt {
class PointerEvent;
} // namespace rt

class Level9 : public Interrogation {
  public:
    static constexpr double kResultDelay = 4;
    static constexpr double kHandY = 296;
    static constexpr double kHand1MinX = 81, kHand1MaxX = 281;
    static constexpr double kHand2MinX = 220, kHand2MaxX = 420;
    static constexpr double kDragBodyOffset = 94; // a drag body stands this far inside its hand
    static constexpr double kHandRopeDrop = 300;  // the held rope end is pinned this far below the hand
    static constexpr double kLoopFade = 0.3;
    static constexpr int kHintFurther = 2; // the hint's second frame: the red stakes

    explicit Level9(const rt::SymbolDef* symbol = nullptr);
    ~Level9() override;
    static rt::ChildDecls declaredChildren();

    struct Children : rt::ChildSet {
        Children();
        // Birch n (0 left, 1 right): bodies bottom to top, joints bottom to top, pictures 1 to 4.
        struct Birch {
            std::array<rt::PhysicsBody*, 4> blocks;
            std::array<rt::PhysicsJoint*, 4> joints;
            std::array<rt::DisplayNode*, 4> pictures;
        };
        Birch birch(int n) const;
        rt::NeedRow<rt::PhysicsBody> blocks;  // tree1BlockBottom ... tree2BlockTop
        rt::NeedRow<rt::PhysicsJoint> joints; // treeJointBottom1 ... treeJointTop2
        rt::NeedRow<rt::DisplayNode> treeImgs;
        rt::NeedRow<rt::PhysicsBody> man; // the man's bodies, as placed
        rt::Need<rt::PhysicsBody> butBer1{this, "butBer1"};
        rt::Need<rt::PhysicsBody> butBer2{this, "butBer2"};
        rt::Need<rt::PhysicsBody> groundForBut{this, "groundForBut"};
        rt::Need<rt::PhysicsJoint> dragTreeJoint1{this, "dragTreeJoint1"};
        rt::Need<rt::PhysicsJoint> dragTreeJoint2{this, "dragTreeJoint2"};
        rt::Need<rt::PhysicsBody> headLev9{this, "headLev9"};
        rt::Need<rt::DisplayNode> holeHB{this, "headLev9.holeHB"};
        rt::Need<rt::PhysicsBody> bodyPart1{this, "bodyPart1"};
        rt::Need<rt::PhysicsBody> bodyPart2{this, "bodyPart2"};
        rt::Need<rt::PhysicsJoint> jHeadL9{this, "jHeadL9"};
        rt::Need<rt::PhysicsJoint> jBodyL9{this, "jBodyL9"};
        rt::Need<rt::PhysicsJoint> jArm1L9{this, "jArm1L9"};
        rt::Need<rt::PhysicsJoint> jArm2L9{this, "jArm2L9"};
        rt::Need<rt::PhysicsJoint> jArmT1L9{this, "jArmT1L9"};
        rt::Need<rt::PhysicsJoint> jArmT2L9{this, "jArmT2L9"};
        rt::Need<rt::PhysicsJoint> jFoot1L9{this, "jFoot1L9"};
        rt::Need<rt::PhysicsJoint> jFoot2L9{this, "jFoot2L9"};
        rt::Need<rt::PhysicsJoint> jFootB1L9{this, "jFootB1L9"};
        rt::Need<rt::PhysicsJoint> jFootB2L9{this, "jFootB2L9"};
        rt::Need<rt::PhysicsBody> bodyBorder1{this, "bodyBorder1"};
        rt::Need<rt::PhysicsBody> bodyBorder2{this, "bodyBorder2"};
        rt::Need<rt::DisplayNode> belly{this, "belly"};
        rt::Need<rt::DisplayNode> belly2{this, "belly2"};
        rt::Need<rt::DisplayNode> bellyPart1{this, "bellyPart1"};
        rt::Need<rt::DisplayNode> bellyPart2{this, "bellyPart2"};
        rt::Need<rt::DisplayNode> dragArea1{this, "dragArea1"};
        rt::Need<rt::DisplayNode> dragArea2{this, "dragArea2"};
        rt::Need<rt::Clip> handRope1MC{this, "handRope1MC"};
        rt::Need<rt::Clip> handRope2MC{this, "handRope2MC"};
        rt::Need<rt::DisplayNode> hitArea1A{this, "hitArea1A"};
        rt::Need<rt::DisplayNode> hitArea1B{this, "hitArea1B"};
        rt::Need<rt::DisplayNode> hitArea2A{this, "hitArea2A"};
        rt::Need<rt::DisplayNode> hitArea2B{this, "hitArea2B"};
        rt::Need<rt::DisplayNode> cutOn{this, "cutOn"};
        rt::Need<rt::DisplayNode> txtL9H1{this, "txtL9H1"};
        rt::Need<rt::DisplayNode> txtL9H2{this, "txtL9H2"};
        rt::Need<rt::Clip> txtL9H3{this, "txtL9H3", rt::Frames{kHintFurther}};
        rt::Need<rt::Clip> bloodL9MC{this, "bloodL9MC"};
        rt::Need<rt::Clip> bloodGroundL9MC{this, "bloodGroundL9MC"};
        rt::Maybe<rt::DisplayNode> destroyTreeJoint1{this, "destroyTreeJoint1"};
        RopeRig ropes;
    };
    const Children& children() const { return c_; }

    bool HAND_1_DRAG = false;
    bool HAND_2_DRAG = false;
    // The touch point holding drag area 1 or 2; none while no finger holds it.
    std::optional<int> touchMoveID, touchMoveID_2;
    bool ROPE_REMOVE = false;
    bool INTERROG_STAGE_1 = false;
    bool INTERROG_STAGE_2 = false;
    std::shared_ptr<StrovaWorld> w;
    LoopChannel ropeLoopSound;

    // The hands on a pair of marks: 1 on 2A and 2 on 1A (pair A), or 1 on 2B and 2 on 1B (pair B).
    bool onPairA() const;
    bool onPairB() const;
    // The cut button's tap.
    void cut();

  private:
    void setUp() override;
    void destroy() override;
    void onFrame() override;
    bool pressureHeld(size_t stage) const override;
    void onStagePassed(size_t stage) override;
    void onReport(Outcome o) override;

    void grab(int hand, const rt::PointerEvent& e);
    void letGo(int hand, int touchId);
    void buildRopes();
    void pinHands();
    void resolveFollowers();
    void followPhysics();
    void dropHeldEnds();
    void tear();
    void release();

    Children c_;
    rt::Connection handEnd_[2];
    std::shared_ptr<Constraint> heldEnd_[2]; // the last links of the two hold ropes
    rt::DisplayNode* failHint_ = nullptr;
    struct Follower {
        std::weak_ptr<rt::DisplayNode> picture, at, toward;
    };
    std::vector<Follower> followers_;
};
