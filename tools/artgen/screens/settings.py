import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

write("services.json", {
    "//": "The rewarded-video stand-in. The key is a placeholder: the stand-in only checks that one is given.",
    "settings": {"ads.key": "stand-in-key", "ads.rewardedUnit": "rewarded-free-cash", "ads.loadSucceeds": "true",
                 "ads.loadSeconds": "1", "ads.videoSeconds": "5", "ads.rewardAmount": "1"}})
