"""Bodies and joints placed one by one in a physics scene: kinds sized in pixels, joints by type."""
from .core import use


def box_at(kind, name, x, y, w, h, rotation=0, body=None, **kw):
    """A box kind (20 px square) stretched to w x h pixels; `body` values over the kind's own."""
    d = use(kind, name, x=x, y=y, scaleX=round(w / 20, 4), scaleY=round(h / 20, 4), **kw)
    if rotation:
        d["rotation"] = rotation
    if body:
        d["body"] = dict(body)
    return d


def joint(name, x, y, kind, a, b, **values):
    """A joint of one type between bodies a and b ("" is the ground), at (x, y) unless anchors say else."""
    j = {"type": kind, "bodyA": a, "bodyB": b}
    j.update(values)
    return use("Joint1", name, x=x, y=y, joint=j)
