"""Shared drawing helpers of the art generators: `from lib import *` gives every one."""
from .core import *  # noqa: F401,F403
from .scenery import *  # noqa: F401,F403
from .people import *  # noqa: F401,F403
from .ui import *  # noqa: F401,F403
from .figures import *  # noqa: F401,F403
from .sniper import *  # noqa: F401,F403
from .audio import *  # noqa: F401,F403
from .motion import *  # noqa: F401,F403
from .race import *  # noqa: F401,F403
from .casino import *  # noqa: F401,F403
from .acts import *  # noqa: F401,F403
from .actors import *  # noqa: F401,F403
from .phones import *  # noqa: F401,F403
from .cars import *  # noqa: F401,F403
from .streets import *  # noqa: F401,F403
from .talk import *  # noqa: F401,F403
from .rigging import *  # noqa: F401,F403
