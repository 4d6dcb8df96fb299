#pragma once
// What a level that places the crane joysticks offers them: the four direction requests they write.
class craneJoystickHost {
  public:
    virtual ~craneJoystickHost() = default;
    bool BOOL_BUTT_LEFT = false;
    bool BOOL_BUTT_RIGHT = false;
    bool BOOL_BUTT_UP = false;
    bool BOOL_BUTT_DOWN = false;
};
