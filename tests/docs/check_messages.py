"""Runs every description that docs/card-format.md shows in a ```form block through
`Settings --check card` and compares what it prints with the ```messages block that follows:
the messages in the documentation are those of real runs, and stay so.

    check_messages.py SETTINGS DOC EXAMPLE_PHOTO
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile


# A message that refuses the description, as against a warning.
ERROR = re.compile(r"card/MainForm\.form:\d+: (?!warning: )")


def pairs(text):
    blocks = re.findall(r"^```(\w+)\n(.*?)^```$", text, flags=re.M | re.S)
    form = None
    for kind, body in blocks:
        if kind == "form":
            form = body
        elif kind == "messages":
            if form is None:
                sys.exit("a messages block without a form block before it")
            yield form, body.splitlines()
            form = None


def main(settings, doc, photo):
    settings, photo = os.path.abspath(settings), os.path.abspath(photo)
    failures = 0
    examples = list(pairs(open(doc, encoding="utf-8").read()))
    if not examples:
        sys.exit("no form and messages blocks in " + doc)
    with tempfile.TemporaryDirectory() as work:
        for number, (form, expected) in enumerate(examples, 1):
            card = os.path.join(work, "card")
            shutil.rmtree(card, ignore_errors=True)
            os.mkdir(card)
            shutil.copy(photo, os.path.join(card, "board.jpg"))
            with open(os.path.join(card, "MainForm.form"), "w", encoding="utf-8") as f:
                f.write(form)
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
            run = subprocess.run([settings, "--check", "card"], cwd=work, env=env,
                                 capture_output=True, text=True, timeout=60)
            got = [l for l in run.stderr.splitlines() if l.startswith("card/")]
            got += run.stdout.splitlines()
            if got != expected:
                failures += 1
                print("example %d prints something else:\n  documented:\n    %s\n  printed:\n    %s"
                      % (number, "\n    ".join(expected), "\n    ".join(got)))
            elif run.returncode != (1 if any(ERROR.match(l) for l in expected) else 0):
                failures += 1
                print("example %d ends with status %d" % (number, run.returncode))
            else:
                print("ok: example %d (%d lines)" % (number, len(expected)))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
