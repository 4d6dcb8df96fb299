"""Side-view car rigs: a car body on two wheels held by motorised hinges."""
from .core import use


def revolute(a, b, x, y, name=None, **limits):
    d = {"use": "Joint1", "x": x, "y": y, "joint": {"type": "revolute", "bodyA": a, "bodyB": b, **limits}}
    if name:
        d["name"] = name
    return d


def side_car_rig(body, body_name, wheel, wheel_names, wheel_x, wheel_y=16, joint_names=("jCarWheel1", "jCarWheel2"),
                 motor=True):
    """A side-view car: its body, two wheels and the hinges that hold them; motorised ones are what a
    level drives the wheels with, free ones just roll."""
    items = [use(body, body_name)] + [use(wheel, n, x=x, y=wheel_y) for n, x in zip(wheel_names, wheel_x)]
    drive = {"enableMotor": True, "motorSpeed": 0, "maxMotorTorque": 0} if motor else {}
    for i, x in enumerate(wheel_x):
        j = revolute(body_name, wheel_names[i], x, wheel_y, **drive)
        j["name"] = joint_names[i]
        items.append(j)
    return {"base": "WorldChild",
            "requires": {"children": [body_name] + list(wheel_names) + list(joint_names)}, "items": items}
