import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

S = {"heroAnswerButton": answer_button()}
write("kit-panels.json", {"//": "What the hero's question panels share: the answer button.", "symbols": S})
