#!/usr/bin/env python3
"""Writes the category label files of the default user (install/usr/kupro/cat/<n>/lang.ini, and
lang_it.ini in Italian: an installation whose language file has [LANGUAGE] code=it shows that one).

Each category turns the one generic card into the form a collector of that kind expects: a caption
per field, "-" for a field the category does not use, list column headers for the five element
lists. Run it after changing the tables below; the files are Windows-1252 with CR LF line ends.
"""
from pathlib import Path

HIDE = "-"

# Sections shared by every category unless a category replaces a key.
COMMON = {
    "MAIN": {"lblMain0": "Card", "lblMain1": "Title", "lblMain2": "Cover picture"},
    "AGGIUNTE": {"lblAggiunte0": "Notes", "lblAggiunte1": "Notes"},
    "ALTRO": {
        "lblAltro0": "Other data",
        "lblAltro1": HIDE, "lblAltro2": HIDE, "lblAltro3": HIDE, "lblAltro4": HIDE,
        "lblAltro5": HIDE,
        "lblAltro6": "Bought where?", "lblAltro7": "Price",
        "chkAltro8": "Lent out", "lblAltro9": "Lent to", "lblAltro10": "Due back on",
        "chkAltro11": "Borrowed", "lblAltro12": "Borrowed from", "lblAltro13": "Return by",
    },
    "CRITICA": {"lblCritica0": "Reviews", "lblCritica1": "Source", "lblCritica2": "Author",
                "lblCritica3": "Date", "lblCritica4": "Rating", "lblCritica5": HIDE,
                "lblCritica6": "Review", "lblCritica7": HIDE, "lblCritica8": "File", "lblFile": "File"},
    "IMMAGINI": {"lblImmagini0": "Images", "lblImmagini1": "Caption", "lblImmagini2": "Subject",
                 "lblImmagini3": "Date", "lblImmagini4": HIDE, "lblImmagini5": HIDE,
                 "lblImmagini6": "Notes", "lblImmagini7": HIDE, "lblImmagini8": "Picture file",
                 "lblFile": "Picture file"},
    "SUONI": {"lblSuoni0": "Sounds", "lblSuoni1": "Title", "lblSuoni2": "Performer",
              "lblSuoni3": "Length", "lblSuoni4": HIDE, "lblSuoni5": HIDE,
              "lblSuoni6": "Notes", "lblSuoni7": HIDE, "lblSuoni8": "Sound file", "lblFile": "Sound file"},
    "FILMATI": {"lblFilmati0": "Films", "lblFilmati1": "Title", "lblFilmati2": "Subject",
                "lblFilmati3": "Length", "lblFilmati4": HIDE, "lblFilmati5": HIDE,
                "lblFilmati6": "Notes", "lblFilmati7": HIDE, "lblFilmati8": "Film file", "lblFile": "Film file"},
}


def fields(prefix, heading, names, count):
    """A field section: heading (key 0) and captions 1..count, "-" for the unused ones."""
    out = {f"lbl{prefix}0": heading}
    for i in range(1, count + 1):
        out[f"lbl{prefix}{i}"] = names[i - 1] if i <= len(names) and names[i - 1] else HIDE
    return out


def elements(heading, columns, file_caption="File"):
    """The tracks/contents list: heading, seven columns and the file column."""
    out = {"lblElementi0": heading}
    for i in range(1, 8):
        out[f"lblElementi{i}"] = columns[i - 1] if i <= len(columns) and columns[i - 1] else HIDE
    out["lblElementi8"] = file_caption if file_caption else HIDE
    out["lblFile"] = file_caption if file_caption else HIDE
    return out


SHELF = ["Shelf", "Row", "Position"]

MUSIC_TECH = ["Sound", "LP/SP", "Inserts", "Producer", "Compilation", "Mixing", "Cover art",
              "Arrangements", "Distribution"]

CATEGORIES = {
    1: dict(
        config={"name": "Music records", "cddb": "1"},
        DESCRIZIONE=fields("Descrizione", "Description",
                           ["Artist", "Genre", "Format", "Lyricist", "Total time", "Edition", "Description"], 7),
        PRINCIPALI=fields("Principali", "Main data",
                          ["Original title", "Country", "Year", "Label", "Catalogue no.", "Language", "Lyrics",
                           "Series"] + SHELF, 11),
        ELEMENTI=elements("Tracks", ["Title", "Artist", "Composer", "Length", "Track no.", "Genre", "Notes"],
                          "Audio file"),
        GIUDIZI=fields("Giudizi", "Ratings", ["Overall", "Performance", "Lyrics", "Interpretation", "Mixing",
                                              "Audio quality"], 9),
        TECNICI=fields("Tecnici", "Technical data", MUSIC_TECH, 16),
        ALTRO_PEOPLE=["Performer 1", "Performer 2", "Performer 3", "Performer 4", "Other performers"],
    ),
    2: dict(
        config={"name": "Books"},
        DESCRIZIONE=fields("Descrizione", "Description",
                           ["Author", "Genre", "Binding", "Translator", "Pages", "Edition", "Synopsis"], 7),
        PRINCIPALI=fields("Principali", "Main data",
                          ["Original title", "Country", "Year", "Publisher", "ISBN", "Language", "Illustrator",
                           "Series"] + SHELF, 11),
        ELEMENTI=elements("Contents", ["Chapter", "Author", "Pages", "Notes"]),
        GIUDIZI=fields("Giudizi", "Ratings", ["Overall", "Plot", "Style", "Characters", "Translation",
                                              "Print quality"], 9),
        TECNICI=fields("Tecnici", "Technical data", ["Format", "Weight", "Printer", "Printing", "Condition",
                                                     "Dust jacket", "Signed"], 16),
        ALTRO_PEOPLE=["Editor", "Foreword by", "Cover artist", HIDE, "Other contributors"],
    ),
    3: dict(
        config={"name": "VHS films"},
        DESCRIZIONE=fields("Descrizione", "Description",
                           ["Director", "Genre", "Tape", "Screenplay", "Running time", "Edition", "Plot"], 7),
        PRINCIPALI=fields("Principali", "Main data",
                          ["Original title", "Country", "Year", "Studio", "Age rating", "Language", "Subtitles",
                           "Series"] + SHELF, 11),
        ELEMENTI=elements("Scenes", ["Scene", "Counter", "Length", "Notes"]),
        GIUDIZI=fields("Giudizi", "Ratings", ["Overall", "Direction", "Screenplay", "Acting", "Photography",
                                              "Picture quality"], 9),
        TECNICI=fields("Tecnici", "Technical data", ["Audio", "Colour", "System", "Recorded from", "Speed",
                                                     "Aspect ratio", "Condition"], 16),
        ALTRO_PEOPLE=["Leading actor", "Leading actress", "Supporting actor", "Supporting actress", "Cast"],
    ),
    4: dict(
        config={"name": "DVD films"},
        DESCRIZIONE=fields("Descrizione", "Description",
                           ["Director", "Genre", "Discs", "Screenplay", "Running time", "Edition", "Plot"], 7),
        PRINCIPALI=fields("Principali", "Main data",
                          ["Original title", "Country", "Year", "Studio", "Age rating", "Audio languages",
                           "Subtitles", "Series"] + SHELF, 11),
        ELEMENTI=elements("Chapters", ["Chapter", "Start", "Length", "Notes"]),
        GIUDIZI=fields("Giudizi", "Ratings", ["Overall", "Direction", "Screenplay", "Acting", "Extras",
                                              "Picture quality"], 9),
        TECNICI=fields("Tecnici", "Technical data", ["Audio", "Region", "Video", "Aspect ratio", "Layers",
                                                     "Extras", "Packaging"], 16),
        ALTRO_PEOPLE=["Leading actor", "Leading actress", "Supporting actor", "Supporting actress", "Cast"],
    ),
    5: dict(
        config={"name": "Data CDs", "getdir": "1"},
        DESCRIZIONE=fields("Descrizione", "Description",
                           ["Publisher", "Kind", "Media", HIDE, "Size", "Version", "Folders on the disc"], 7),
        PRINCIPALI=fields("Principali", "Main data",
                          ["Product", "Platform", "Year", "Licence", "Serial number", "Language", HIDE,
                           "Series"] + SHELF, 11),
        ELEMENTI=elements("Contents", ["Folder or file", "Kind", "Size", "Notes"]),
        GIUDIZI=fields("Giudizi", "Ratings", ["Overall", "Usefulness", "Ease of use"], 9),
        TECNICI=fields("Tecnici", "Technical data", ["File system", "Bootable", "Requirements", "Burnt with",
                                                     "Burn date", "Checksum"], 16),
        ALTRO_PEOPLE=[HIDE, HIDE, HIDE, HIDE, HIDE],
    ),
    6: dict(
        config={"name": "Stamps"},
        DESCRIZIONE=fields("Descrizione", "Description",
                           ["Country", "Subject", "Kind", "Designer", "Face value", "Issue", "Description"], 7),
        PRINCIPALI=fields("Principali", "Main data",
                          ["Catalogue", "Catalogue no.", "Year", "Printer", "Print run", "Perforation",
                           "Watermark", "Album"] + ["Page", "Row", "Position"], 11),
        ELEMENTI=elements("Varieties", ["Variety", "Colour", "Catalogue no.", "Value", "Notes"]),
        GIUDIZI=fields("Giudizi", "Ratings", ["Overall", "Centring", "Gum", "Postmark", "Rarity"], 9),
        TECNICI=fields("Tecnici", "Technical data", ["Condition", "Hinged", "Postmark", "Paper", "Printing",
                                                     "Colour", "Size", "Certificate"], 16),
        ALTRO_PEOPLE=[HIDE, HIDE, HIDE, HIDE, HIDE],
    ),
    7: dict(
        config={"name": "MP3 albums", "getfolder": "1", "id3": "1"},
        DESCRIZIONE=fields("Descrizione", "Description",
                           ["Artist", "Genre", "Folder", "Lyricist", "Total time", "Edition", "Description"], 7),
        PRINCIPALI=fields("Principali", "Main data",
                          ["Original title", "Country", "Year", "Label", "Source", "Language", "Lyrics",
                           "Series"] + SHELF, 11),
        # The folder import fills the columns in this order, the technical summary last.
        ELEMENTI=elements("Tracks", ["Title", "Album - year", "Artist", "Size - length", "Genre", "Comment",
                                     "Technical data"], "MP3 file"),
        GIUDIZI=fields("Giudizi", "Ratings", ["Overall", "Performance", "Lyrics", "Interpretation", "Mixing",
                                              "Audio quality"], 9),
        TECNICI=fields("Tecnici", "Technical data", ["Encoder", "Bit rate", "Sample rate", "Channels",
                                                     "Tags", "Ripped from"], 16),
        ALTRO_PEOPLE=["Performer 1", "Performer 2", "Performer 3", "Performer 4", "Other performers"],
    ),
    8: dict(
        config={"name": "Singers and actors"},
        DESCRIZIONE=fields("Descrizione", "Description",
                           ["Stage name", "Field", "Nationality", "Real name", "Active years", "Agency",
                            "Biography"], 7),
        PRINCIPALI=fields("Principali", "Main data",
                          ["Born", "Birthplace", "Died", "Place of death", "Web site", "Languages", "Awards",
                           HIDE, HIDE, HIDE, HIDE], 11),
        ELEMENTI=elements("Works", ["Title", "Role", "Year", "Kind", "Notes"]),
        GIUDIZI=fields("Giudizi", "Ratings", ["Overall", "Voice", "Acting", "Stage presence"], 9),
        TECNICI=fields("Tecnici", "Technical data", ["Voice type", "Height", "Instrument", "Style"], 16),
        ALTRO_PEOPLE=["Partner", "Worked with", "Teacher", "Manager", "Other people"],
    ),
    9: dict(
        config={"name": "Writers"},
        DESCRIZIONE=fields("Descrizione", "Description",
                           ["Pen name", "Genre", "Nationality", "Real name", "Active years", "Movement",
                            "Biography"], 7),
        PRINCIPALI=fields("Principali", "Main data",
                          ["Born", "Birthplace", "Died", "Place of death", "Web site", "Languages", "Awards",
                           HIDE, HIDE, HIDE, HIDE], 11),
        ELEMENTI=elements("Works", ["Title", "Year", "Kind", "Publisher", "Notes"]),
        GIUDIZI=fields("Giudizi", "Ratings", ["Overall", "Style", "Originality", "Influence"], 9),
        TECNICI=fields("Tecnici", "Technical data", [], 16) | {"lblTecnici0": HIDE},
        ALTRO_PEOPLE=["Influenced by", "Influenced", "Translator", "Publisher", "Other people"],
    ),
}

# The captions in Italian, for the label files of an Italian installation (lang_it.ini).
ITALIAN = {
    'Acting': 'Recitazione',
    'Active years': 'Anni di attività',
    'Age rating': 'Divieto',
    'Agency': 'Agenzia',
    'Album': 'Album',
    'Album - year': 'Album - anno',
    'Arrangements': 'Arrangiamenti',
    'Artist': 'Interprete',
    'Aspect ratio': 'Formato video',
    'Audio': 'Audio',
    'Audio file': 'File audio',
    'Audio languages': 'Lingue audio',
    'Audio quality': 'Qualità audio',
    'Author': 'Autore',
    'Awards': 'Premi',
    'Binding': 'Rilegatura',
    'Biography': 'Biografia',
    'Birthplace': 'Luogo di nascita',
    'Bit rate': 'Bit rate',
    'Books': 'Libri',
    'Bootable': 'Avviabile',
    'Born': 'Nato il',
    'Borrowed': 'In prestito',
    'Borrowed from': 'Prestato da',
    'Bought where?': 'Acquistato... dove?',
    'Burn date': 'Data di masterizzazione',
    'Burnt with': 'Masterizzato con',
    'Caption': 'Didascalia',
    'Card': 'Scheda',
    'Cast': 'Cast',
    'Catalogue': 'Catalogo',
    'Catalogue no.': 'N. di catalogo',
    'Centring': 'Centratura',
    'Certificate': 'Certificato',
    'Channels': 'Canali',
    'Chapter': 'Capitolo',
    'Chapters': 'Capitoli',
    'Characters': 'Personaggi',
    'Checksum': 'Checksum',
    'Colour': 'Colore',
    'Comment': 'Commento',
    'Compilation': 'Compilation',
    'Composer': 'Compositore',
    'Condition': 'Stato di conservazione',
    'Contents': 'Contenuto',
    'Counter': 'Contatore',
    'Country': 'Nazione',
    'Cover art': 'Copertina',
    'Cover artist': 'Copertinista',
    'Cover picture': 'Immagine di copertina',
    'DVD films': 'Film in DVD',
    'Data CDs': 'CD di dati',
    'Date': 'Data',
    'Description': 'Descrizione',
    'Designer': 'Bozzettista',
    'Died': 'Morto il',
    'Direction': 'Regia',
    'Director': 'Regista',
    'Discs': 'Dischi',
    'Distribution': 'Distribuzione',
    'Due back on': 'Da restituire entro',
    'Dust jacket': 'Sovraccoperta',
    'Ease of use': "Facilità d'uso",
    'Edition': 'Edizione',
    'Editor': 'Curatore',
    'Encoder': 'Encoder',
    'Extras': 'Contenuti speciali',
    'Face value': 'Valore facciale',
    'Field': 'Campo artistico',
    'File': 'File',
    'File system': 'File system',
    'Film file': 'File del filmato',
    'Films': 'Filmati',
    'Folder': 'Cartella',
    'Folder or file': 'Cartella o file',
    'Folders on the disc': 'Cartelle del disco',
    'Foreword by': 'Prefazione di',
    'Format': 'Formato',
    'Genre': 'Genere',
    'Gum': 'Gomma',
    'Height': 'Altezza',
    'Hinged': 'Linguellato',
    'ISBN': 'ISBN',
    'Illustrator': 'Illustratore',
    'Images': 'Immagini',
    'Influence': 'Influenza',
    'Influenced': 'Ha influenzato',
    'Influenced by': 'Influenzato da',
    'Inserts': 'Allegati',
    'Instrument': 'Strumento',
    'Interpretation': 'Interpretazione',
    'Issue': 'Emissione',
    'Kind': 'Tipo',
    'LP/SP': 'LP/SP',
    'Label': 'Etichetta',
    'Language': 'Lingua',
    'Languages': 'Lingue',
    'Layers': 'Strati',
    'Leading actor': 'Attore protagonista',
    'Leading actress': 'Attrice protagonista',
    'Length': 'Durata',
    'Lent out': 'Prestato',
    'Lent to': 'a chi?',
    'Licence': 'Licenza',
    'Lyricist': 'Autore dei testi',
    'Lyrics': 'Testi',
    'MP3 albums': 'Album MP3',
    'MP3 file': 'File MP3',
    'Main data': 'Dati principali',
    'Manager': 'Manager',
    'Media': 'Supporto',
    'Mixing': 'Mixaggio',
    'Movement': 'Corrente',
    'Music records': 'Dischi musicali',
    'Nationality': 'Nazionalità',
    'Notes': 'Note',
    'Original title': 'Titolo originale',
    'Originality': 'Originalità',
    'Other contributors': 'Altri collaboratori',
    'Other data': 'Altri dati',
    'Other people': 'Altre persone',
    'Other performers': 'Altri interpreti',
    'Overall': 'Complessivo',
    'Packaging': 'Confezione',
    'Page': 'Pagina',
    'Pages': 'Pagine',
    'Paper': 'Carta',
    'Partner': 'Partner',
    'Pen name': 'Pseudonimo',
    'Perforation': 'Dentellatura',
    'Performance': 'Esecuzione',
    'Performer': 'Interprete',
    'Performer 1': 'Interprete 1',
    'Performer 2': 'Interprete 2',
    'Performer 3': 'Interprete 3',
    'Performer 4': 'Interprete 4',
    'Photography': 'Fotografia',
    'Picture file': "File dell'immagine",
    'Picture quality': 'Qualità video',
    'Place of death': 'Luogo di morte',
    'Platform': 'Piattaforma',
    'Plot': 'Trama',
    'Position': 'Posizione',
    'Postmark': 'Annullo',
    'Price': 'Prezzo',
    'Print quality': 'Qualità di stampa',
    'Print run': 'Tiratura',
    'Printer': 'Stampatore',
    'Printing': 'Stampa',
    'Producer': 'Produttore',
    'Product': 'Prodotto',
    'Publisher': 'Editore',
    'Rarity': 'Rarità',
    'Rating': 'Voto',
    'Ratings': 'Giudizi',
    'Real name': 'Nome vero',
    'Recorded from': 'Registrato da',
    'Region': 'Zona',
    'Requirements': 'Requisiti',
    'Return by': 'Da rendere entro',
    'Review': 'Recensione',
    'Reviews': 'Critica',
    'Ripped from': 'Estratto da',
    'Role': 'Ruolo',
    'Row': 'Ripiano',
    'Running time': 'Durata',
    'Sample rate': 'Frequenza di campionamento',
    'Scene': 'Scena',
    'Scenes': 'Scene',
    'Screenplay': 'Sceneggiatura',
    'Serial number': 'Numero di serie',
    'Series': 'Collana',
    'Shelf': 'Scaffale',
    'Signed': 'Autografato',
    'Singers and actors': 'Cantanti e attori',
    'Size': 'Dimensione',
    'Size - length': 'Dimensione - durata',
    'Sound': 'Sonoro',
    'Sound file': 'File audio',
    'Sounds': 'Suoni',
    'Source': 'Fonte',
    'Speed': 'Velocità',
    'Stage name': "Nome d'arte",
    'Stage presence': 'Presenza scenica',
    'Stamps': 'Francobolli',
    'Start': 'Inizio',
    'Studio': 'Casa di produzione',
    'Style': 'Stile',
    'Subject': 'Soggetto',
    'Subtitles': 'Sottotitoli',
    'Supporting actor': 'Attore non protagonista',
    'Supporting actress': 'Attrice non protagonista',
    'Synopsis': 'Sinossi',
    'System': 'Sistema',
    'Tags': 'Tag',
    'Tape': 'Cassetta',
    'Teacher': 'Maestro',
    'Technical data': 'Dati tecnici',
    'Title': 'Titolo',
    'Total time': 'Durata totale',
    'Track no.': 'N. brano',
    'Tracks': 'Brani',
    'Translation': 'Traduzione',
    'Translator': 'Traduttore',
    'Usefulness': 'Utilità',
    'VHS films': 'Film in VHS',
    'Value': 'Valore',
    'Varieties': 'Varietà',
    'Variety': 'Varietà',
    'Version': 'Versione',
    'Video': 'Video',
    'Voice': 'Voce',
    'Voice type': 'Registro vocale',
    'Watermark': 'Filigrana',
    'Web site': 'Sito web',
    'Weight': 'Peso',
    'Worked with': 'Ha lavorato con',
    'Works': 'Opere',
    'Writers': 'Scrittori',
    'Year': 'Anno',
}

SECTION_ORDER = ["CONFIG", "MAIN", "DESCRIZIONE", "PRINCIPALI", "AGGIUNTE", "ELEMENTI", "GIUDIZI", "CRITICA",
                 "TECNICI", "ALTRO", "IMMAGINI", "SUONI", "FILMATI"]


def translated(sections, words):
    """The sections with every caption put into other words; "-", flags and numbers stay."""
    if words is None:
        return sections
    out = {}
    for name, keys in sections.items():
        out[name] = {k: (v if v in (HIDE, "0", "1") or k in ("cddb", "getdir", "getfolder", "id3") else words[v])
                     for k, v in keys.items()}
    return out


def label_file(number, cat, words=None):
    config = {"name": "", "cddb": "0", "getdir": "0", "getfolder": "0", "id3": "0"} | cat["config"]
    altro = dict(COMMON["ALTRO"])
    for i, caption in enumerate(cat["ALTRO_PEOPLE"], start=1):
        altro[f"lblAltro{i}"] = caption
    sections = {
        "CONFIG": config,
        "MAIN": COMMON["MAIN"],
        "DESCRIZIONE": cat["DESCRIZIONE"],
        "PRINCIPALI": cat["PRINCIPALI"],
        "AGGIUNTE": COMMON["AGGIUNTE"],
        "ELEMENTI": cat["ELEMENTI"] | cat.get("ELEMENTI_EXTRA", {}),
        "GIUDIZI": cat["GIUDIZI"],
        "CRITICA": COMMON["CRITICA"],
        "TECNICI": cat["TECNICI"],
        "ALTRO": altro,
        "IMMAGINI": COMMON["IMMAGINI"],
        "SUONI": COMMON["SUONI"],
        "FILMATI": COMMON["FILMATI"],
    }
    sections = translated(sections, words)
    if words is None:
        lines = [f"; Trovex2 category {number}: {config['name']}. A caption of \"-\" hides its field."]
    else:
        lines = [f"; Trovex2 categoria {number}: {sections['CONFIG']['name']}. Una didascalia \"-\" nasconde il "
                 "suo campo."]
    for name in SECTION_ORDER:
        lines.append(f"[{name}]")
        lines += [f"{k}={v}" for k, v in sections[name].items()]
        lines.append("")
    return "\r\n".join(lines).encode("cp1252")


def main():
    root = Path(__file__).resolve().parent.parent / "install" / "usr" / "kupro" / "cat"
    for number, cat in CATEGORIES.items():
        folder = root / str(number)
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "lang.ini").write_bytes(label_file(number, cat))
        (folder / "lang_it.ini").write_bytes(label_file(number, cat, ITALIAN))


if __name__ == "__main__":
    main()
