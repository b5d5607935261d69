"""Makes the shipped data from its reviewable sources: make_data.py SOURCE TARGET.

Each file below SOURCE goes through the first converter of CONVERTERS whose ending it has; any other file is UTF-8 text
and becomes code page 936 with CR LF. A converter takes the source's path and returns {file name: bytes}.
"""
import csv
import sqlite3
import struct
import sys
from pathlib import Path


def read_text(source):
    return source.read_text(encoding="utf-8-sig")


def chinese(text):
    return text.encode("cp936")


def convert_text(source):
    return {source.name: chinese(read_text(source).replace("\n", "\r\n"))}


def convert_xml(source):
    """XML stays in UTF-8, as its declaration says."""
    return {source.name: read_text(source).replace("\n", "\r\n").encode("utf-8")}


def copy_bytes(source):
    return {source.name: source.read_bytes()}


def table_cell(text, kind, width, decimals):
    cell = chinese(f"{float(text):.{decimals}f}".rjust(width) if kind == "N" and text else text).ljust(width)
    if len(cell) > width:
        raise ValueError(f"'{text}' is wider than {width} bytes")
    return cell


def table_bytes(fields, rows):
    """A dBASE III table. A field is (name, type letter, width, decimals); a row holds one text for each field."""
    descriptors, offset = b"", 1
    for name, kind, width, decimals in fields:
        descriptors += struct.pack("<10sxcIH14x", chinese(name), kind.encode(), offset, width | decimals << 8)
        offset += width
    # A fixed date, so that an unchanged table is not taken for an update.
    header = struct.pack("<4BIHH20x", 3, 100, 1, 1, len(rows), len(descriptors) + 33, offset)
    records = b"".join(
        b" " + b"".join(table_cell(text, *field[1:]) for text, field in zip(row, fields, strict=True)) for row in rows)
    return header + descriptors + b"\r" + records + b"\x1a"


def table_field(name, kind, width, decimals=0):
    return name, kind, int(width), int(decimals)


def convert_table(source):
    """NAME.dbf.csv: the first row gives the fields as NAME:TYPE:WIDTH[:DECIMALS]. '#' starts a comment line."""
    heading, *rows = csv.reader(line for line in read_text(source).splitlines() if line and not line.startswith("#"))
    return {source.stem: table_bytes([table_field(*column.split(":")) for column in heading], rows)}


def toolbar_buttons(menu_source):
    """The shipped custom toolbar of the package's menu file: {command: (place, button line, help line)}."""
    buttons, helps = {}, {}
    for line in read_text(menu_source).splitlines():
        item, _, rest = line.partition(" ")
        if not item.startswith("ID_KYV_CUSTOM_"):
            continue
        if "[_Button(" in rest:
            buttons[rest.rpartition(")]")[2].strip()] = (len(buttons), line)
        else:
            helps[item] = line
    return {command: (place, line, helps.get(line.partition(" ")[0])) for command, (place, line) in buttons.items()}


def custom_lines(place, name, command, help_text, icon):
    """The lines the customisation's toolbar page writes for a button, so that the shipped file is one it wrote."""
    item = f"ID_KYV_CUSTOM_{place}     "
    return f'{item}[_Button("{name}","{icon}","{icon}")]{command}', f"{item}[{help_text}]"


def command_table_rows(menu_text, toolbar):
    """The screen menu's commands as rows of kyvdata.dbf: each line "COMMAND NAME [HELP...]" under its "[GROUP]".
    A command on the shipped toolbar has its place there + 2 as its flag, as the toolbar page numbers them."""
    group, rows = None, []
    for line in menu_text.splitlines():
        words = line.split()
        if not words or words[0].startswith(";"):
            continue
        if words[0].startswith("["):
            group = line.strip().strip("[]")
        elif group is None or len(words) < 2:
            raise ValueError(f"'{line}' is out of place")
        else:
            command, name, help_text = words[0], words[1], " ".join(words[2:]) or words[1]
            flag = 0
            if command in toolbar:
                place, *shipped = toolbar.pop(command)
                if tuple(shipped) != custom_lines(place, name, command, help_text, command.lower()):
                    raise ValueError(f"the toolbar's button for {command} is not the one the toolbar page writes")
                flag = place + 2
            rows.append((name, command, help_text, command.lower(), str(flag), group))
    if toolbar:
        raise ValueError(f"the toolbar's buttons {', '.join(toolbar)} run no command of the screen menu")
    return rows


COMMAND_TABLE_FIELDS = [("chacmd", "C", 40, 0), ("engcmd", "C", 32, 0), ("explain", "C", 80, 0), ("icon", "C", 32, 0),
                        ("flag", "N", 4, 0), ("type", "C", 20, 0)]


def convert_screen_menu(source):
    """The screen menu, and from it the customisation's command table, so that both name the same commands."""
    rows = command_table_rows(read_text(source), toolbar_buttons(source.with_name("kyv.mns")))
    return {**convert_text(source), "kyvdata.dbf": table_bytes(COMMAND_TABLE_FIELDS, rows)}


def library_statements(source):
    """The words of each statement, with included files read in place."""
    for line in read_text(source).replace("\\\n", " ").splitlines():
        for words in filter(None, map(str.split, line.partition("#")[0].split(";"))):
            yield from library_statements(source.with_name(words[1])) if words[0] == "include" else [words]


def library_entries(source):
    """(Heading words, statements) for each entry, with its uses of parts written out."""
    parts, entries, statements = {}, [], None
    for words in library_statements(source):
        if words[0] == "part":
            statements = parts[words[1]] = []
        elif words[0] == "entry":
            statements = []
            entries.append((words[1:], statements))
        elif statements is None or words[0] == "use" and words[1] not in parts:
            raise ValueError(f"'{' '.join(words)}' is out of place")
        else:
            statements += parts[words[1]] if words[0] == "use" else [" ".join(words)]
    return entries


def convert_library(source):
    """NAME.library becomes the index NAME.MBQ and the archive NAME.DWB; see docs/libraries.md."""
    rows, archive = [], b"varnel-archive 1\n"
    for (key, category, name), statements in library_entries(source):
        rows.append((category, name, key))
        sketch = "\n".join(["varnel-sketch 1", *statements]).encode("utf-8")
        archive += f"{key} {len(sketch)}\n".encode("utf-8") + sketch + b"\n"
    fields = [("kind", "C", 200, 0), ("item", "C", 64, 0), ("drawing", "C", 32, 0)]
    return {f"{source.stem}.MBQ": table_bytes(fields, rows), f"{source.stem}.DWB": archive + b"end\n"}


def convert_database(source):
    """NAME.db.sql: the SQL text that makes the SQLite file NAME.db."""
    connection = sqlite3.connect(":memory:")
    connection.executescript(read_text(source))
    contents = connection.serialize()
    connection.close()
    return {source.stem: contents}


CONVERTERS = [
    ("screenmenu.txt", convert_screen_menu),
    (".db.sql", convert_database),
    (".library", convert_library),
    (".dbf.csv", convert_table),
    ((".xml", ".nqp"), convert_xml),
    ((".png", ".bmp", ".svg", ".dxf"), copy_bytes),
    ((".md", ".part"), lambda source: {}),
]


def convert(source):
    if source.parent.name == "help" and source.suffix == ".md":
        return copy_bytes(source)  # the program shows help pages as they are, in UTF-8
    matching = (converter for ending, converter in CONVERTERS if source.name.lower().endswith(ending))
    try:
        return next(matching, convert_text)(source)
    except ValueError as error:
        sys.exit(f"{source}: {error}")


def main(source_folder, target_folder):
    made = {}
    for source in sorted(source_folder.rglob("*")):
        if source.is_file() and not source.name.startswith("."):
            folder = target_folder / source.parent.relative_to(source_folder)
            made.update({folder / name: contents for name, contents in convert(source).items()})

    for path, contents in made.items():
        if not path.is_file() or path.read_bytes() != contents:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(contents)
    for path in [*target_folder.glob("SYS/**/*"), *target_folder.glob("DWB/**/*")]:
        if path.is_file() and path not in made:
            path.unlink()


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
