#!/usr/bin/env python3
"""Checks the spelling of what a player sees or hears in a content folder (default: content/): the
scene files (scenes/**.json), the question documents (questions/**.xml) and the adverts (ads/*.json).

Which texts are English and which Indonesian is decided by the field that holds them, never by
guessing from the words: the pairs' second side, the word game's text hints and the end screens'
score lines are Indonesian, every other text is English. English goes through hunspell's en_GB (the
content spells "colour"), Indonesian through id_ID; one hunspell process each for the whole run.

A word hunspell does not know is still accepted when tests/spelling/names-en.txt or names-id.txt
lists it (proper names, and the few real words a dictionary lacks). Prints one line per unknown word
and a summary, and fails when there is one.

    scripts/check_spelling.py [CONTENT_FOLDER]
"""
import json
import os
import re
import shutil
import subprocess
import sys
import xml.parsers.expat
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
NAMES = ROOT / "tests" / "spelling"
PACKAGES = "hunspell, hunspell-en-gb and hunspell-id"

EN, ID, PICTURE = "en", "id", "picture"
LANGUAGES = {EN: ("English", "en_GB"), ID: ("Indonesian", "id_ID")}

# The texts of each component, by type and field. A one-item list stands for every item of a list, a
# dict for the fields of a record; PICTURE is a picture path whose file name is the word shown.
QUESTIONS = [{"question": EN, "followup": EN, "answers": [{"answer": EN}]}]
FIELDS = {
    "Text": {"text": EN},
    "TextMesh": {"text": EN},
    "Category": {"categoryName": EN, "questions": QUESTIONS},
    "ZuvoGameController": {"questions": QUESTIONS, "players": [{"name": EN}]},
    "YemoGameController": {"levelNamePrefix": EN},
    "YemoPairsImageText": {"pairs": [PICTURE]},
    "YemoPairsTextText": {"pairsTextText": [{"firstText": EN, "secondText": ID}]},
    "KwilGameController": {"levelNamePrefix": EN},
    "KwilWords": {"words": [EN]},
    "KwilWordsWithHints": {"wordsWithHints": [{"word": EN, "textHint": ID}]},
}
ADVERTS = {"banners": [{"text": EN}], "interstitials": [{"title": EN, "text": EN}]}
# The score lines of the end screens read "SKOR 120" and "SKOR TERTINGGI 300".
INDONESIAN_OBJECTS = {"TextScore", "TextHighScore"}
# What the question documents' records hold, by element (docs/question-documents.md).
DOCUMENT_TEXTS = {"Question", "Followup", "Answer"}

# A sentinel hunspell cannot know, sent after each word so that its answers line up with the words.
SENTINEL = "qqzxqsentinelq"
HOLES = re.compile(r"\{[^{}\s]*\}")
APOSTROPHES = "'\u2019"


class Text:
    def __init__(self, file, place, text, language, lines=None):
        self.file, self.place, self.text, self.language = file, place, text, language
        self.lines = lines  # for a document: where each piece of the text starts, as (offset, line)


def strip_comments(source):
    """JSON with // and /* */ comments, as the scene files are written; strings are left whole."""
    out, i, n = [], 0, len(source)
    while i < n:
        c = source[i]
        if c == '"':
            j = i + 1
            while j < n and source[j] != '"':
                j += 2 if source[j] == "\\" else 1
            out.append(source[i:j + 1])
            i = j + 1
        elif source.startswith("//", i):
            j = source.find("\n", i)
            i = n if j < 0 else j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            out.append(" ")
            i = n if j < 0 else j + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def pick(schema, value, place, found):
    """Adds the texts of a value whose field has the schema (EN, ID, PICTURE, a list or a record)."""
    if isinstance(schema, list):
        if isinstance(value, list):
            for i, item in enumerate(value):
                pick(schema[0], item, f"{place}[{i}]", found)
    elif isinstance(schema, dict):
        if isinstance(value, dict):
            for key, item in value.items():
                if key in schema:
                    pick(schema[key], item, f"{place}.{key}" if place else key, found)
    elif isinstance(value, str) and value:
        if schema == PICTURE:
            found.append((place, value.rsplit("/", 1)[-1], EN))
        else:
            found.append((place, value, schema))


def descend(schema, steps):
    """The schema of a field reached by a set key's dotted steps ("players.0.name"), or None."""
    for step in steps:
        if isinstance(schema, list) and step.isdigit():
            schema = schema[0]
        elif isinstance(schema, dict) and step in schema:
            schema = schema[step]
        else:
            return None
    return schema


def field_schema(type_name, field, owner):
    schema = FIELDS.get(type_name, {}).get(field)
    if schema == EN and type_name in ("Text", "TextMesh") and owner in INDONESIAN_OBJECTS:
        return ID
    return schema


def pick_set(keys, owner, place, found):
    """A `set` block: "Path/To/Object/Component.field.more" keys, or keys of a copy's own parts."""
    if not isinstance(keys, dict):
        return
    for key, value in keys.items():
        path, _, last = key.rpartition("/")
        steps = last.split(".")
        if len(steps) < 2:
            continue
        target = path.rsplit("/", 1)[-1] if path else owner
        schema = descend(field_schema(steps[0], steps[1], target), steps[2:])
        if schema is not None:
            pick(schema, value, f"{place}.{key}", found)


def pick_objects(objects, place, found):
    if not isinstance(objects, list):
        return
    for i, obj in enumerate(objects):
        if not isinstance(obj, dict):
            continue
        here = f"{place}[{i}]"
        name = obj.get("name")
        if not isinstance(name, str):
            like = obj.get("like")
            name = like.rsplit("/", 1)[-1] if isinstance(like, str) else ""
        components = obj.get("components")
        if isinstance(components, list):
            for j, component in enumerate(components):
                if not isinstance(component, dict):
                    continue
                for field, value in component.items():
                    schema = field_schema(component.get("type"), field, name)
                    if schema is not None:
                        pick(schema, value, f"{here}.components[{j}].{field}", found)
        pick_objects(obj.get("children"), f"{here}.children", found)
        pick_set(obj.get("set"), name, f"{here}.set", found)


def scene_texts(data):
    found = []
    if isinstance(data, dict):
        pick_objects(data.get("objects"), "objects", found)
        add = data.get("add")
        if isinstance(add, dict):
            for parent, objects in add.items():
                pick_objects(objects, f"add.{parent}", found)
        pick_set(data.get("set"), "", "set", found)
    return found


def read_json(path):
    return json.loads(strip_comments(path.read_text(encoding="utf-8")))


def document_texts(path, name):
    """The questions, follow-ups and answers of a question document's records, with their lines."""
    parser = xml.parsers.expat.ParserCreate()
    stack, reading, done = [], [], []  # reading: the texts whose elements are open

    def start(tag, _attributes):
        stack.append(tag)
        if "record" in stack[:-1] and tag in DOCUMENT_TEXTS and (tag != "Answer" or stack[-2] == "Answers"):
            reading.append({"depth": len(stack), "line": parser.CurrentLineNumber, "text": "", "lines": []})

    def end(_tag):
        if reading and reading[-1]["depth"] == len(stack):
            entry = reading.pop()
            if entry["text"]:
                done.append(Text(name, f"line {entry['line']}", entry["text"], EN, entry["lines"]))
        stack.pop()

    def data(chunk):
        if reading:
            entry = reading[-1]
            entry["lines"].append((len(entry["text"]), parser.CurrentLineNumber))
            entry["text"] += chunk

    parser.StartElementHandler, parser.EndElementHandler = start, end
    parser.CharacterDataHandler = data
    parser.Parse(path.read_bytes(), True)
    return done


def collect(content):
    texts, faults = [], []
    files = sorted((content / "scenes").rglob("*.json")) + sorted((content / "ads").glob("*.json"))
    for path in files:
        name = path.relative_to(content).as_posix()
        try:
            data = read_json(path)
        except (OSError, UnicodeDecodeError, ValueError) as error:
            faults.append(f"{name}: cannot be read: {error}")
            continue
        found = []
        if name.startswith("ads/"):
            pick(ADVERTS, data, "", found)
        else:
            found = scene_texts(data)
        texts += [Text(name, place, text, language) for place, text, language in found]
    for path in sorted((content / "questions").rglob("*.xml")):
        name = path.relative_to(content).as_posix()
        try:
            texts += document_texts(path, name)
        except (OSError, xml.parsers.expat.ExpatError) as error:
            faults.append(f"{name}: cannot be read: {error}")
    return texts, faults


def words(text):
    """The words of a text, as (offset, word). Numbers, times and amounts are no words; a hyphen or
    an apostrophe inside a word keeps it whole, for hunspell to judge as it does."""
    text = HOLES.sub(lambda hole: " " * len(hole.group()), text)
    for match in re.finditer(r"[\w" + APOSTROPHES + r"-]+", text):
        word = match.group().strip(APOSTROPHES + "-_")
        if not word or any(c.isdigit() for c in word) or word == "Rp":
            continue
        yield match.start() + match.group().index(word), word


def hunspell(dictionary, tokens):
    """What hunspell -l lists for each token: a list per token (empty when it knows the token)."""
    if not tokens:
        return []
    lines = "".join(f"{token}\n{SENTINEL}\n" for token in tokens)
    run = subprocess.run(["hunspell", "-l", "-i", "UTF-8", "-d", dictionary, "-p", os.devnull],
                         input=lines.encode("utf-8"), capture_output=True, cwd="/")
    if run.returncode != 0:
        raise LookupError(f"hunspell cannot use the dictionary {dictionary}: "
                          f"{run.stderr.decode('utf-8', 'replace').strip()}")
    answers, current = [], []
    for line in run.stdout.decode("utf-8", "replace").splitlines():
        if line == SENTINEL:
            answers.append(current)
            current = []
        elif line:
            current.append(line)
    if len(answers) != len(tokens):
        raise LookupError(f"hunspell with {dictionary} answered {len(answers)} of {len(tokens)} words")
    return answers


def read_names(path):
    """The listed words, each in the forms hunspell would also accept: a lower-case word with a capital
    first letter, and any word in capitals."""
    accepted = set()
    if not path.exists():
        return accepted
    for line in path.read_text(encoding="utf-8").splitlines():
        word = line.split("#", 1)[0].strip()
        if word:
            accepted |= {word, word.upper()}
            if word.islower():
                accepted.add(word[0].upper() + word[1:])
    return accepted


def listed_word(word, names, language):
    if word in names:
        return True
    # hunspell knows the possessive of a word it knows, not of a listed one: "Budi's".
    return language == EN and word[-2:] in ("'s", "\u2019s") and word[:-2] in names


def line_of(text, offset):
    line_start, line = text.lines[0] if text.lines else (0, 0)
    for start, at in text.lines:
        if start > offset:
            break
        line_start, line = start, at
    return line + text.text.count("\n", line_start, offset)


def plural(count, thing):
    return f"{count} {thing}" + ("" if count == 1 else "s")


def main(argv):
    content = Path(argv[1]) if len(argv) > 1 else ROOT / "content"
    if not content.is_dir():
        print(f"{content}: no content folder")
        return 1
    if shutil.which("hunspell") is None:
        print(f"hunspell is not installed: the spelling check needs the Debian packages {PACKAGES}")
        return 1

    texts, faults = collect(content)
    checked = 0
    found = []  # (text, offset, word)
    tokens = {EN: {}, ID: {}}  # the distinct words of each language, in order
    for text in texts:
        for offset, word in words(text.text):
            checked += 1
            tokens[text.language].setdefault(word, None)
            found.append((text, offset, word))

    unknown = {}
    for language, (_, dictionary) in LANGUAGES.items():
        names = read_names(NAMES / f"names-{language}.txt")
        asked = list(tokens[language])
        try:
            answers = hunspell(dictionary, asked)
        except LookupError as error:
            print(f"{error}\nthe spelling check needs the Debian packages {PACKAGES}")
            return 1
        for token, answer in zip(asked, answers):
            unknown[language, token] = [w for w in answer if not listed_word(w, names, language)]

    lines, seen = [], set()
    for text, offset, word in found:
        for bad in unknown[text.language, word]:
            place = f"line {line_of(text, offset)}" if text.lines is not None else text.place
            line = (f"{text.file}: {place}: unknown {LANGUAGES[text.language][0]} word \"{bad}\" in "
                    f"{json.dumps(text.text, ensure_ascii=False)}")
            if line not in seen:
                seen.add(line)
                lines.append(line)

    for line in faults + lines:
        print(line)
    if faults or lines:
        summary = f"{len(texts)} texts, {checked} words checked, {plural(len(lines), 'unknown word')}"
        print(summary + (f", {plural(len(faults), 'file')} unread" if faults else ""))
        return 1
    print(f"{len(texts)} texts, {checked} words checked")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
