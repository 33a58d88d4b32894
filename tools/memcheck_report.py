"""memcheck_report.py XML BINARY: lists the findings of valgrind's memcheck (XML output) whose
innermost frames lie in BINARY; exits 1 if there is any, 0 otherwise (see tools/memcheck)."""
import os, sys
import xml.etree.ElementTree as ET

xml_file, binary = sys.argv[1], sys.argv[2]
root = ET.parse(xml_file).getroot()

def frames(error):
    stack = error.find("stack")
    return [] if stack is None else stack.findall("frame")

# How deep below the allocator (or the faulting access) a frame of ours still owns a finding.
DEPTH = 4

def ours(frame):
    obj = frame.findtext("obj")
    return obj is not None and os.path.realpath(obj) == binary

def inner_frames(stack):
    # valgrind's own replacements (operator new, malloc, memcpy) come first.
    rest = [f for f in stack if "vgpreload" not in (f.findtext("obj") or "")]
    return rest[:DEPTH]

def where(frame):
    fn = frame.findtext("fn") or frame.findtext("ip") or "?"
    if frame.findtext("file"):
        return f"{fn} ({frame.findtext('file')}:{frame.findtext('line')})"
    return f"{fn} ({os.path.basename(frame.findtext('obj') or '?')})"

found, ignored = [], []
for error in root.findall("error"):
    kind = error.findtext("kind")
    what = error.findtext("xwhat/text") or error.findtext("what") or kind
    stack = frames(error)
    (found if any(ours(f) for f in inner_frames(stack)) else ignored).append((kind, what, stack))

for kind, what, stack in found:
    print(f"\n{kind}: {what}")
    for f in stack:
        print(f"    {'>' if ours(f) else ' '} {where(f)}")
suppressed = sum(int(p.findtext("count")) for p in root.findall("suppcounts/pair"))
print(f"\nmemcheck: {len(found)} finding(s) in our code, "
      f"{len(ignored)} third-party-only finding(s) ignored, {suppressed} suppressed")
for kind, what, stack in ignored:
    print(f"    ignored {kind}: {what} at {where(stack[0]) if stack else '?'}")
sys.exit(1 if found else 0)
