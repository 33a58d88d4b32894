"""Reads and operates the program through the desktop's accessibility bus (AT-SPI), as a
screen reader does. Run with the system's Python, which has pyatspi.

    atspi.py tree                     one line per object:
                                      role|name|description|states|window|value|labelled by|keys
    atspi.py text                     the text of every object that shows text, one line of it
                                      per line: role|text
    atspi.py do ROLE NAME ACTION [WINDOW]
                                      runs the named action of the first object that matches
                                      (in the window of that name)
    atspi.py events SECONDS CMD...    runs CMD while listening, goes on listening SECONDS more,
                                      and prints what a screen reader hears, one event a line:
                                      type|role|name|detail1
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "tarn8812-settings"
# Events that a screen reader speaks from.
EVENTS = ["focus:", "window:activate", "window:deactivate", "object:state-changed",
          "object:property-change", "object:text-changed", "object:value-changed"]


def application(timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP:
                return app
        time.sleep(0.2)
    sys.exit("no application named %s on the accessibility bus" % APP)


def objects(node, window=""):
    yield node, window
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            inner = child.name if child.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG,
                                                      pyatspi.ROLE_ALERT) else window
            yield from objects(child, inner)


def states(node):
    return ",".join(sorted(pyatspi.stateToString(s) for s in node.getState().getStates()))


def value(node):
    try:
        return "%g" % node.queryValue().currentValue
    except NotImplementedError:
        return ""


def labelled_by(node):
    names = []
    for r in node.getRelationSet():
        if r.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [r.getTarget(i).name for i in range(r.getNTargets())]
    return ",".join(names)


def keys(node):
    try:
        act = node.queryAction()
    except NotImplementedError:
        return ""
    return ",".join(k for k in (act.getKeyBinding(i) for i in range(act.nActions)) if k)


def tree():
    for o, window in objects(application()):
        print("|".join([o.getRoleName(), o.name, o.description, states(o), window, value(o),
                        labelled_by(o), keys(o)]))
    return 0


def text():
    for o, _ in objects(application()):
        try:
            shown = o.queryText()
        except NotImplementedError:
            continue
        for line in shown.getText(0, -1).splitlines():
            print("%s|%s" % (o.getRoleName(), line))
    return 0


def do(role, name, action, window=None):
    for o, inside in objects(application()):
        if o.getRoleName() != role or o.name != name or window not in (None, inside):
            continue
        act = o.queryAction()
        for i in range(act.nActions):
            if act.getName(i).lower() == action.lower():
                act.doAction(i)
                return 0
        sys.exit("%s %s has no action %s" % (role, name, action))
    sys.exit("no %s named %s" % (role, name))


def events(seconds, command):
    application()
    heard = []

    def hear(e):
        try:
            source = e.source
            heard.append("%s|%s|%s|%s" % (e.type, source.getRoleName(), source.name, e.detail1))
        except Exception:  # an object gone by the time its event is read
            pass

    def run():
        subprocess.run(command, check=False)
        GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
        return False

    pyatspi.Registry.registerEventListener(hear, *EVENTS)
    # The program learns of a new listener over the bus; give it time before acting.
    GLib.timeout_add(700, run)
    pyatspi.Registry.start()
    print("\n".join(heard))
    return 0


def main(argv):
    if argv[:1] == ["tree"]:
        return tree()
    if argv[:1] == ["text"]:
        return text()
    if argv[:1] == ["do"] and len(argv) in (4, 5):
        return do(*argv[1:])
    if argv[:1] == ["events"] and len(argv) > 2:
        return events(float(argv[1]), argv[2:])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
