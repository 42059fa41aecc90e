#!/usr/bin/env python3
"""Renders the word pictures: one picture per word a young learner names first (cat, banana, red, one),
into content/images/pictures/WORD.png, from the colour emojis of OpenMoji (CC BY-SA 4.0).

Each word is one row of WORDS below: the word and the hexcode of the emoji that shows it. The pictures
are 384 x 384 pixels on transparency, drawn by rsvg-convert (Debian's librsvg2-bin); optipng or
pngcrush, when installed, makes them smaller. The script also rewrites the OpenMoji part of
content/LICENSES.md, between its two marker comments, so that the list of files stays in step, and
removes pictures of words no longer in the table.

OpenMoji is an npm package; nothing is fetched when building or playing, the PNG files are committed.
To run the script again, get the package in a scratch folder and name it:

    cd "$(mktemp -d)" && npm install openmoji@17
    python3 scripts/make_word_pictures.py "$PWD/node_modules/openmoji"

The package folder defaults to ./node_modules/openmoji. A new word is a new row (look for its emoji in
the package's data/openmoji.json, by annotation and tags), then a run and a look at the picture.
"""
import json
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
OUT = CONTENT / "images" / "pictures"
LICENSES = CONTENT / "LICENSES.md"
SIZE = 384

BEGIN = "<!-- begin openmoji: written by scripts/make_word_pictures.py -->"
END = "<!-- end openmoji -->"
ATTRIBUTION = ("All emojis designed by OpenMoji – the open-source emoji and icon project. "
               "License: CC BY-SA 4.0")

# (word, hexcode of the emoji that shows it), by theme.
WORDS = [
    # Animals
    ("cat", "1F408"), ("dog", "1F415"), ("fish", "1F41F"), ("bird", "1F426"), ("cow", "1F404"),
    ("pig", "1F416"), ("horse", "1F40E"), ("sheep", "1F411"), ("goat", "1F410"), ("chicken", "1F414"),
    ("duck", "1F986"), ("rabbit", "1F407"), ("mouse", "1F401"), ("elephant", "1F418"), ("lion", "1F981"),
    ("tiger", "1F405"), ("monkey", "1F412"), ("giraffe", "1F992"), ("zebra", "1F993"), ("bear", "1F43B"),
    ("frog", "1F438"), ("snake", "1F40D"), ("turtle", "1F422"), ("butterfly", "1F98B"), ("bee", "1F41D"),
    ("ant", "1F41C"), ("spider", "1F577"), ("owl", "1F989"), ("penguin", "1F427"), ("crocodile", "1F40A"),
    ("camel", "1F42A"), ("panda", "1F43C"), ("whale", "1F433"), ("crab", "1F980"), ("snail", "1F40C"),
    ("fox", "1F98A"), ("worm", "1FAB1"), ("swan", "1F9A2"),
    # Food and drink
    ("apple", "1F34E"), ("banana", "1F34C"), ("grapes", "1F347"), ("watermelon", "1F349"),
    ("pineapple", "1F34D"), ("mango", "1F96D"), ("strawberry", "1F353"), ("lemon", "1F34B"),
    ("pear", "1F350"), ("cherry", "1F352"), ("coconut", "1F965"), ("tomato", "1F345"), ("carrot", "1F955"),
    ("corn", "1F33D"), ("potato", "1F954"), ("bread", "1F35E"), ("cheese", "1F9C0"), ("egg", "1F95A"),
    ("rice", "1F35A"), ("milk", "1F95B"), ("cake", "1F382"), ("cookie", "1F36A"), ("pizza", "1F355"),
    ("sandwich", "1F96A"), ("noodles", "1F35C"), ("chocolate", "1F36B"), ("lollipop", "1F36D"),
    ("jam", "1FAD9-200D-1F7E5"), ("pie", "1F967"), ("nut", "1F95C"), ("ice", "1F9CA"), ("kiwi", "1F95D"),
    ("soup", "1F372"),
    # Colours: hearts of one shape, so that only the colour tells them apart
    ("red", "2764"), ("blue", "1F499"), ("green", "1F49A"), ("yellow", "1F49B"), ("orange", "1F9E1"),
    ("purple", "1F49C"), ("brown", "1F90E"), ("black", "1F5A4"), ("white", "1F90D"), ("pink", "1FA77"),
    ("grey", "1FA76"),
    # Body
    ("eye", "1F441"), ("ear", "1F442"), ("nose", "1F443"), ("mouth", "1F444"), ("hand", "1F590"),
    ("foot", "1F9B6"), ("leg", "1F9B5"), ("tooth", "1F9B7"), ("arm", "1F4AA"), ("head", "1F5E3"),
    ("eyes", "1F440"), ("bone", "1F9B4"), ("thumb", "1F44D"), ("brain", "1F9E0"), ("lungs", "1FAC1"),
    # Clothes
    ("shirt", "1F455"), ("jeans", "1F456"), ("dress", "1F457"), ("socks", "1F9E6"), ("shoe", "1F45F"),
    ("hat", "1F452"), ("coat", "1F9E5"), ("scarf", "1F9E3"), ("gloves", "1F9E4"),
    ("glasses", "1F453"), ("boot", "1F97E"), ("bag", "1F45C"), ("shorts", "1FA73"), ("blouse", "1F45A"),
    ("ribbon", "1F380"), ("kimono", "1F458"), ("watch", "231A"),
    # Home
    ("house", "1F3E0"), ("door", "1F6AA"), ("window", "1FA9F"), ("bed", "1F6CF"), ("chair", "1FA91"),
    ("sofa", "1F6CB"), ("toilet", "1F6BD"), ("bath", "1F6C1"), ("key", "1F511"), ("clock", "23F0"),
    ("television", "1F4FA"), ("phone", "1F4F1"), ("spoon", "1F944"), ("broom", "1F9F9"),
    ("toothbrush", "1FAA5"), ("umbrella", "2602"), ("lock", "1F512"), ("mirror", "1FA9E"), ("basket", "1F9FA"),
    # School
    ("school", "1F3EB"), ("book", "1F4D5"), ("pencil", "270F"), ("crayon", "1F58D"),
    ("ruler", "1F4CF"), ("scissors", "2702"), ("teacher", "1F9D1-200D-1F3EB"),
    ("globe", "1F30F"), ("paper", "1F4C4"),
    # Transport
    ("car", "1F697"), ("bus", "1F68C"), ("train", "1F686"), ("plane", "2708"), ("bike", "1F6B2"),
    ("boat", "26F5"), ("ship", "1F6F3"), ("truck", "1F69B"), ("taxi", "1F695"), ("motorbike", "1F3CD"),
    ("helicopter", "1F681"), ("rocket", "1F680"), ("tractor", "1F69C"), ("ambulance", "1F691"),
    ("scooter", "1F6F5"), ("minibus", "1F690"), ("engine", "1F682"), ("ticket", "1F3AB"),
    ("station", "1F689"), ("highway", "1F6E3"), ("bridge", "1F309"), ("anchor", "2693"), ("petrol", "26FD"),
    # Weather and nature
    ("sun", "2600"), ("cloud", "2601"), ("rain", "1F327"), ("snow", "2744"), ("wind", "1F32C"),
    ("rainbow", "1F308"), ("moon", "1F319"), ("star", "2B50"), ("storm", "26C8"), ("tree", "1F333"),
    ("flower", "1F33C"), ("leaf", "1F341"), ("mountain", "1F3D4"), ("fire", "1F525"), ("water", "1F4A7"),
    ("thunder", "1F329"), ("volcano", "1F30B"), ("typhoon", "1F300"), ("tornado", "1F32A"),
    ("sunrise", "1F305"), ("seashell", "1F41A"), ("mushroom", "1F344"), ("seashore", "1F3D6"),
    # Toys and play
    ("ball", "26BD"), ("balloon", "1F388"), ("kite", "1FA81"), ("gift", "1F381"), ("teddy", "1F9F8"),
    ("drum", "1F941"), ("guitar", "1F3B8"),
    # People
    ("baby", "1F476"), ("boy", "1F466"), ("girl", "1F467"), ("family", "1F46A"),
    # Numbers: the keycaps
    ("zero", "0030-FE0F-20E3"), ("one", "0031-FE0F-20E3"), ("two", "0032-FE0F-20E3"), ("three", "0033-FE0F-20E3"),
    ("four", "0034-FE0F-20E3"), ("five", "0035-FE0F-20E3"), ("six", "0036-FE0F-20E3"),
    ("seven", "0037-FE0F-20E3"), ("eight", "0038-FE0F-20E3"), ("nine", "0039-FE0F-20E3"), ("ten", "1F51F"),
]


def read_package(folder):
    """The package's version and its emojis by hexcode; exits with a hint when the folder is not it."""
    data = folder / "data" / "openmoji.json"
    if not data.is_file():
        sys.exit(f"{folder}: no data/openmoji.json; get the package with `npm install openmoji@17` "
                 "in a scratch folder and name its node_modules/openmoji")
    version = json.loads((folder / "package.json").read_text(encoding="utf-8"))["version"]
    emojis = {e["hexcode"]: e for e in json.loads(data.read_text(encoding="utf-8"))}
    return version, emojis


def check_table(emojis):
    """Every word once, in plain lower case, and every hexcode one that the package has."""
    problems, seen = [], set()
    for word, hexcode in WORDS:
        if word in seen:
            problems.append(f"{word}: twice in the table")
        if not word.isalpha() or not word.islower():
            problems.append(f"{word}: a word is plain lower-case letters")
        if hexcode not in emojis:
            problems.append(f"{word}: no emoji {hexcode} in the package")
        seen.add(word)
    if problems:
        sys.exit("\n".join(problems))


def shrinker():
    """The command that makes a PNG smaller in place, when one is installed."""
    if shutil.which("optipng"):
        return ["optipng", "-quiet", "-o2", "-strip", "all"]
    if shutil.which("pngcrush"):
        return ["pngcrush", "-q", "-ow", "-rem", "alla"]
    return None


def render(svg, png, shrink):
    subprocess.run(["rsvg-convert", "-w", str(SIZE), "-h", str(SIZE), "-o", str(png), str(svg)], check=True)
    if shrink:
        subprocess.run(shrink + [str(png)], check=True)


def remove_stale():
    """Removes pictures of words that left the table: the folder holds the table's pictures only."""
    wanted = {f"{word}.png" for word, _ in WORDS}
    for png in sorted(OUT.glob("*.png")):
        if png.name not in wanted:
            png.unlink()
            print(f"removed {png.relative_to(ROOT)}")


def licence_section(version, emojis):
    rows = [f"| `{(OUT / f'{word}.png').relative_to(CONTENT)}` | {hexcode} | {emojis[hexcode]['annotation']} |"
            for word, hexcode in sorted(WORDS)]
    return "\n".join([
        BEGIN,
        f"## OpenMoji {version}",
        "",
        "Rendered from the colour SVGs of the npm package `openmoji` by scripts/make_word_pictures.py.",
        "Licence: CC BY-SA 4.0 (https://creativecommons.org/licenses/by-sa/4.0/); the pictures are shared",
        "under the same licence. Attribution, for each file with its emoji's hexcode:",
        "",
        f"> {ATTRIBUTION}",
        "",
        "| file | hexcode | emoji |",
        "|---|---|---|",
        *rows,
        END,
    ])


def write_licences(section):
    """Puts the section between the markers of LICENSES.md, or at its end when it has none yet."""
    text = LICENSES.read_text(encoding="utf-8") if LICENSES.exists() else "# Licences of the content\n"
    if BEGIN in text and END in text:
        head, rest = text.split(BEGIN, 1)
        tail = rest.split(END, 1)[1]
        text = head + section + tail
    else:
        text = text.rstrip("\n") + "\n\n" + section + "\n"
    LICENSES.write_text(text, encoding="utf-8")


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "node_modules/openmoji").resolve()
    version, emojis = read_package(folder)
    check_table(emojis)
    OUT.mkdir(parents=True, exist_ok=True)
    shrink = shrinker()
    for word, hexcode in WORDS:
        render(folder / "color" / "svg" / f"{hexcode}.svg", OUT / f"{word}.png", shrink)
    remove_stale()
    write_licences(licence_section(version, emojis))
    print(f"{len(WORDS)} pictures in {OUT.relative_to(ROOT)}, {LICENSES.relative_to(ROOT)} written")


if __name__ == "__main__":
    main()
