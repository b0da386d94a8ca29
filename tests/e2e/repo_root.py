"""Puts the repository's root on sys.path, so that the tests import the
shared Python tools as packages: tools.wine.xwin, tools.dist, ...

The one place that does; every module that imports from tools imports this
first.
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
if ROOT not in sys.path:
    sys.path.append(ROOT)
