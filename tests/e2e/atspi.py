"""Reads and operates the program through the desktop's accessibility bus (AT-SPI), as a
screen reader does. Run with the system's Python, which has pyatspi.

    atspi.py tree                     one line per object: role|name|description|states
    atspi.py text                     the text of every object that shows text, one line of it
                                      per line: role|text
    atspi.py do ROLE NAME ACTION      runs the named action of the first object that matches
"""
import sys
import time

import pyatspi


def application(name="tarn8812-settings", timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit("no application named %s on the accessibility bus" % name)


def objects(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from objects(child)


def states(node):
    return ",".join(sorted(pyatspi.stateToString(s) for s in node.getState().getStates()))


def main(argv):
    app = application()
    if argv[0] == "tree":
        for o in objects(app):
            print("%s|%s|%s|%s" % (o.getRoleName(), o.name, o.description, states(o)))
        return 0
    if argv[0] == "text":
        for o in objects(app):
            try:
                text = o.queryText()
            except NotImplementedError:
                continue
            for line in text.getText(0, -1).splitlines():
                print("%s|%s" % (o.getRoleName(), line))
        return 0
    if argv[0] == "do":
        role, name, action = argv[1:4]
        for o in objects(app):
            if o.getRoleName() != role or o.name != name:
                continue
            act = o.queryAction()
            for i in range(act.nActions):
                if act.getName(i).lower() == action.lower():
                    act.doAction(i)
                    return 0
            sys.exit("%s %s has no action %s" % (role, name, action))
        sys.exit("no %s named %s" % (role, name))
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
