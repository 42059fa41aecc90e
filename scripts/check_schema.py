#!/usr/bin/env python3
"""Checks `tiga schema` with a real validator: the schema itself, every shipped scene against it, and the
fixtures: each of FIXTURES_DIR/good/*.json must pass, each of FIXTURES_DIR/bad/*.json must be refused for
the reason its first `// refused: PATH: TEXT` line names (an error at PATH whose message holds TEXT).

    check_schema.py TIGA CONTENT_DIR FIXTURES_DIR

Prints one line per failure, `FILE: JSON PATH: message`, then a summary; exits 0 when all is well.
"""
import json
import pathlib
import re
import subprocess
import sys

from jsonschema import Draft202012Validator


def strip_comments(text):
    """The text with // and /* */ comments outside strings blanked, line breaks kept for JSON's line numbers."""
    out = []
    i, n = 0, len(text)
    in_string = False
    while i < n:
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
            continue
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def json_path(path):
    """Like the scene loader's paths: objects[0].components[1].fontSize; (top) for the whole file."""
    out = ""
    for step in path:
        if isinstance(step, int):
            out += f"[{step}]"
        else:
            out += ("." if out else "") + str(step)
    return out or "(top)"


def problems(validator, text):
    """(path, message) of every error; a file that is not JSON gives one."""
    try:
        scene = json.loads(strip_comments(text))
    except json.JSONDecodeError as e:
        return [("(top)", f"not valid JSON (line {e.lineno}, column {e.colno}: {e.msg})")]
    errors = sorted(validator.iter_errors(scene), key=lambda e: (list(map(str, e.absolute_path)), e.message))
    return [(json_path(e.absolute_path), e.message) for e in errors]


def expectation(text):
    m = re.search(r"^\s*//\s*refused:\s*(\S+):\s*(.+?)\s*$", text, re.M)
    return (m.group(1), m.group(2)) if m else None


def main(argv):
    if len(argv) != 4:
        print("usage: check_schema.py TIGA CONTENT_DIR FIXTURES_DIR", file=sys.stderr)
        return 2
    tiga, content, fixtures = argv[1], pathlib.Path(argv[2]), pathlib.Path(argv[3])
    failures = []

    runs = [subprocess.run([tiga, "schema"], capture_output=True, text=True) for _ in range(2)]
    for run in runs:
        if run.returncode != 0:
            print(f"{tiga} schema: exit {run.returncode}: {run.stderr.strip()}")
            return 1
    if runs[0].stdout != runs[1].stdout:
        failures.append(f"{tiga} schema: (top): two runs printed different schemas")
    schema = json.loads(runs[0].stdout)
    try:
        Draft202012Validator.check_schema(schema)
    except Exception as e:  # SchemaError, with the schema's own path
        print(f"{tiga} schema: {json_path(getattr(e, 'absolute_path', []))}: not a valid schema: {getattr(e, 'message', e)}")
        return 1
    validator = Draft202012Validator(schema)

    checked = 0
    scenes = sorted((content / "scenes").rglob("*.json"))
    if not scenes:
        failures.append(f"{content / 'scenes'}: (top): no scene files")
    for file in scenes:
        checked += 1
        rel = file.relative_to(content).as_posix()
        failures += [f"{rel}: {path}: {message}" for path, message in problems(validator, file.read_text(encoding="utf-8"))]

    good = sorted((fixtures / "good").glob("*.json"))
    bad = sorted((fixtures / "bad").glob("*.json"))
    if not good or not bad:
        failures.append(f"{fixtures}: (top): expected good/*.json and bad/*.json")
    for file in good:
        checked += 1
        rel = file.relative_to(fixtures).as_posix()
        failures += [f"{rel}: {path}: {message}" for path, message in problems(validator, file.read_text(encoding="utf-8"))]
    for file in bad:
        checked += 1
        rel = file.relative_to(fixtures).as_posix()
        text = file.read_text(encoding="utf-8")
        wanted = expectation(text)
        if not wanted:
            failures.append(f"{rel}: (top): no `// refused: PATH: TEXT` line saying why it must be refused")
            continue
        found = problems(validator, text)
        if not any(path == wanted[0] and wanted[1] in message for path, message in found):
            said = "; ".join(f"{path}: {message}" for path, message in found) or "it was accepted"
            failures.append(f"{rel}: {wanted[0]}: expected an error holding \"{wanted[1]}\", found: {said}")

    for line in failures:
        print(line)
    print(f"{checked} files checked ({len(scenes)} scenes, {len(good)} good and {len(bad)} bad fixtures), "
          f"{len(failures) or 'no'} problem{'' if len(failures) == 1 else 's'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
