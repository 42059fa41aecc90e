#!/usr/bin/env python3
"""Checks that the shipped quiz reads every question and every right answer aloud: each question of a
scene file or question document is marked to be spoken ("audio" in a scene, <Audio> in a document), and
so is each of its right answers ("audio", or the answer's sound attribute). The pairs and the word game
speak every match and word by themselves. Prints one line per text left silent and fails when there is one.

    scripts/check_spoken.py [CONTENT_FOLDER]
"""
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from check_spelling import read_json

ROOT = Path(__file__).resolve().parent.parent


def silent_in_scene(value, place, found):
    """Walks a scene's JSON for question records: {"question", "answers": [...]}."""
    if isinstance(value, dict):
        if "question" in value and isinstance(value.get("answers"), list):
            if not value.get("audio"):
                found.append(f"{place}: the question \"{value['question']}\" is not read aloud (no \"audio\")")
            for k, answer in enumerate(value["answers"]):
                if isinstance(answer, dict) and answer.get("isCorrect") and not answer.get("audio"):
                    found.append(f"{place}.answers[{k}]: the right answer \"{answer.get('answer')}\" is not read aloud")
            return
        for key, inner in value.items():
            silent_in_scene(inner, f"{place}.{key}" if place else key, found)
    elif isinstance(value, list):
        for k, inner in enumerate(value):
            silent_in_scene(inner, f"{place}[{k}]", found)


def silent_in_document(path):
    found = []
    for k, record in enumerate(ElementTree.parse(path).getroot().iter("record")):
        question = (record.findtext("Question") or "").strip()
        if not (record.findtext("Audio") or "").strip():
            found.append(f"record {k + 1}: the question \"{question}\" is not read aloud (no <Audio>)")
        for answer in record.iter("Answer"):
            values = list(answer.attrib.values())  # the right-or-wrong flag, then the sound: only their order counts
            if values and values[0].strip().lower() == "true" and (len(values) < 2 or not values[1].strip()):
                found.append(f"record {k + 1}: the right answer \"{answer.text}\" is not read aloud (no sound)")
    return found


def main(argv):
    content = Path(argv[1]) if len(argv) > 1 else ROOT / "content"
    lines, checked = [], 0
    for path in sorted((content / "scenes").rglob("*.json")):
        found = []
        silent_in_scene(read_json(path), "", found)
        lines += [f"{path.relative_to(content)}: {line}" for line in found]
        checked += 1
    for path in sorted((content / "questions").rglob("*.xml")):
        lines += [f"{path.relative_to(content)}: {line}" for line in silent_in_document(path)]
        checked += 1
    for line in lines:
        print(line)
    print(f"{checked} files checked, {len(lines)} texts not read aloud" if lines else f"{checked} files checked, every question and right answer read aloud")
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
