#!/usr/bin/python3
"""What a screen reader sees of a running program, through AT-SPI, the interface Orca
reads on a Linux desktop. Each call does one step and prints its result as JSON:

  tree APP                       every accessible object of the application named APP
  press APP NAME                 presses the button named NAME through its Press action
  set-value APP NAME VALUE       sets the spin button named NAME to VALUE
  press-watching APP NAME ROLE   presses NAME, then prints the new names announced for
                                 objects of role ROLE within five seconds
  keys-watching APP KEY...       sends the keys with xdotool, then prints, for each change of
                                 description announced within three seconds, the object's
                                 name and whether it had the focus
Roles are pyatspi's constants by name (ROLE_PUSH_BUTTON): the role names a reader shows
change between AT-SPI releases ("push button" became "button"), the constants do not.
"""
import json
import subprocess
import sys

import pyatspi
from gi.repository import GLib

ROLES = {int(value): name for name, value in vars(pyatspi).items()
         if name.startswith('ROLE_') and name != 'ROLE_LAST_DEFINED' and isinstance(value, int)}


def role_of(node):
    role = int(node.getRole())
    return ROLES.get(role, str(role))


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    sys.exit(f"no application named {name!r} on the accessibility bus")


def walk(node, depth=0):
    yield depth, node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(app, role, name):
    for _, node in walk(app):
        if role_of(node) == role and node.name == name:
            return node
    sys.exit(f"no {role} named {name!r}")


def press(app, name):
    button = find(app, 'ROLE_PUSH_BUTTON', name)
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == 'Press':
            return action.doAction(i)
    sys.exit(f"the button {name!r} has no Press action")


def main(command, app_name, *arguments):
    app = application(app_name)
    if command == 'tree':
        print(json.dumps([{'depth': depth, 'role': role_of(node), 'name': node.name,
                           'description': node.description,
                           'states': sorted(pyatspi.stateToString(s) for s in node.getState().getStates())}
                          for depth, node in walk(app)]))
    elif command == 'press':
        print(json.dumps(bool(press(app, arguments[0]))))
    elif command == 'set-value':
        field = find(app, 'ROLE_SPIN_BUTTON', arguments[0])
        field.queryValue().currentValue = float(arguments[1])
        print(json.dumps(field.queryValue().currentValue))
    elif command == 'press-watching':
        name, role = arguments
        announced = []

        def heard(event):
            if event.source is not None and role_of(event.source) == role:
                announced.append(event.source.name)

        pyatspi.Registry.registerEventListener(heard, 'object:property-change:accessible-name')
        GLib.timeout_add(300, lambda: press(app, name) and False)
        GLib.timeout_add(5000, lambda: pyatspi.Registry.stop() or False)
        pyatspi.Registry.start()
        print(json.dumps(announced))
    elif command == 'keys-watching':
        announced = []

        def heard(event):
            if event.source is not None:
                announced.append({'name': event.source.name,
                                  'focused': event.source.getState().contains(pyatspi.STATE_FOCUSED)})

        def send():
            subprocess.run(['xdotool', 'key', '--delay', '50', *arguments], check=True)
            return False

        pyatspi.Registry.registerEventListener(heard, 'object:property-change:accessible-description')
        GLib.timeout_add(300, send)
        GLib.timeout_add(3000, lambda: pyatspi.Registry.stop() or False)
        pyatspi.Registry.start()
        print(json.dumps(announced))
    else:
        sys.exit(f"unknown step {command!r}")


if __name__ == '__main__':
    main(*sys.argv[1:])
