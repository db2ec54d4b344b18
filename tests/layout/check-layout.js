// Checks an exported Kaitai Struct description against the table export of the same ROM, with
// the real tools: the Kaitai compiler turns the .ksy into a JavaScript parser, the parser reads
// the ROM with the Kaitai runtime, and every value it reads must be the export's cell for it.
//
//   node check-layout.js LAYOUT.ksy ROM TABLES_DIR WORK_DIR
//
// A value's doc names its column; a table's row instances are its CSV rows in order (tables that
// share a file follow one another in it); a table of a row per field has one record, whose
// values' docs name the rows. A value stands for its "(raw)" column, or the column itself where
// the field has none; an enum value shown only by its entry's text is checked by the entry's doc.
// Every column of a described table is described, or is the text beside a "(raw)" column that is,
// or is named in a "# Not described:" comment as FILE "COLUMN"; so is every row of a table of a
// row per field. Exits 1 with the differences found, or when a tool is missing.
"use strict";

const fs = require("fs");
const path = require("path");

// The generated parser asks for the runtime by its package name.
process.env.NODE_PATH = path.join(__dirname, "node_modules");
require("module").Module._initPaths();

const yaml = require("js-yaml");
const compiler = require("kaitai-struct-compiler");
const { KaitaiStream } = require("kaitai-struct");

const [layoutPath, romPath, tablesDir, workDir] = process.argv.slice(2);
if (!workDir) {
    console.error("usage: node check-layout.js LAYOUT.ksy ROM TABLES_DIR WORK_DIR");
    process.exit(2);
}

// RFC 4180 records, as the export writes them.
function readCsv(file) {
    const text = fs.readFileSync(file, "utf8");
    const rows = [];
    let row = [];
    let field = "";
    let quoted = false;
    for (let i = 0; i < text.length; ++i) {
        const c = text[i];
        if (quoted) {
            if (c === '"' && text[i + 1] === '"') {
                field += '"';
                ++i;
            } else if (c === '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c === '"') {
            quoted = true;
        } else if (c === ",") {
            row.push(field);
            field = "";
        } else if (c === "\r" && text[i + 1] === "\n") {
            // the record ends at the LF
        } else if (c === "\n") {
            row.push(field);
            rows.push(row);
            row = [];
            field = "";
        } else {
            field += c;
        }
    }
    if (field !== "" || row.length > 0) {
        row.push(field);
        rows.push(row);
    }
    return rows;
}

// Kaitai's JavaScript names: "item_12" is item12, "hp_max" hpMax.
function camel(id) {
    return id.replace(/_([a-z0-9])/g, (_, c) => c.toUpperCase());
}

function text(value) {
    if (value === undefined || value === null) return "";
    if (Array.isArray(value) || value instanceof Uint8Array)
        return Array.from(value, text).join(" ");
    return String(value);
}

function typeName(call) {
    return call.replace(/\(.*$/, "");
}

async function main() {
    const layoutText = fs.readFileSync(layoutPath, "utf8");
    const ksy = yaml.load(layoutText);
    const leftOut = new Set();
    for (const line of layoutText.split("\n").filter((l) => l.startsWith("# Not described:"))) {
        for (const [, file, column] of line.matchAll(/(\S+\.csv) "([^"]+)"/g))
            leftOut.add(`${file} ${column}`);
    }
    const describedColumns = {}; // file: the columns (or, for a row per field, the rows) described
    const markDescribed = (file, column) => (describedColumns[file] = describedColumns[file] || new Set()).add(column);
    const files = await compiler.compile("javascript", ksy, null, false);
    fs.mkdirSync(workDir, { recursive: true });
    for (const [name, code] of Object.entries(files))
        fs.writeFileSync(path.join(workDir, name), code);
    const parserFile = Object.keys(files)[0];
    const parserModule = require(path.resolve(workDir, parserFile));
    const Parser = parserModule[path.basename(parserFile, ".js")];
    const bytes = fs.readFileSync(romPath);
    const parsed = new Parser(
        new KaitaiStream(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length)));

    const faults = [];
    let values = 0;
    const fault = (message) => faults.push(message);

    // Whether a value reads as its cell; an enum value whose column shows the entry's text
    // reads as the entry's doc.
    const reads = (value, declared, column, cell) => {
        if (text(value) === cell) return true;
        if (!declared.enum || column.endsWith(" (raw)")) return false;
        const entry = (ksy.enums[declared.enum] || {})[value];
        return entry !== undefined && entry.doc === cell;
    };

    const csvRows = {};
    const perFieldFiles = new Set();
    const used = {};
    for (const [tableId, instance] of Object.entries(ksy.instances)) {
        const match = /^(.*\.csv), a row per (record|field)$/.exec(instance.doc || "");
        if (!match) {
            // A table the export does not write: its values must still read.
            const table = ksy.types[`${tableId}_table`];
            for (const [rowId, rowDeclared] of Object.entries(table.instances || {})) {
                const record = ksy.types[typeName(rowDeclared.type)];
                for (const id of Object.keys(record.instances)) {
                    if (parsed[camel(tableId)][camel(rowId)][camel(id)] === undefined)
                        fault(`${tableId} ${rowId}: ${id} reads nothing`);
                }
            }
            continue;
        }
        const [, file, per] = match;
        if (per === "field") perFieldFiles.add(file);
        for (const declared of Object.values(ksy.types[`${tableId}_record`].instances))
            if (declared.doc) markDescribed(file, declared.doc);
        if (!csvRows[file]) {
            csvRows[file] = readCsv(path.join(tablesDir, file));
            used[file] = 0;
        }
        const [header, ...rows] = csvRows[file];
        const object = parsed[camel(tableId)];
        if (per === "field") {
            const valueColumn = header.indexOf("Value (raw)") >= 0 ? "Value (raw)" : header[2];
            const record = ksy.types[typeName(instance.type)];
            for (const [id, declared] of Object.entries(record.instances)) {
                if (!declared.doc) continue;
                const row = rows.find((r) => r[1] === declared.doc);
                if (!row) {
                    fault(`${file}: no row "${declared.doc}"`);
                    continue;
                }
                const cell = row[header.indexOf(valueColumn)];
                const value = object[camel(id)];
                ++values;
                if (!reads(value, declared, valueColumn, cell))
                    fault(`${file} "${declared.doc}": the layout reads ${text(value)}, the export has ${cell}`);
            }
            used[file] = rows.length;
            continue;
        }
        const table = ksy.types[`${tableId}_table`];
        for (const [rowId, rowDeclared] of Object.entries(table.instances || {})) {
            const row = rows[used[file]++];
            if (!row) {
                fault(`${file}: the layout has ${rowId}, the export no row for it`);
                continue;
            }
            if (!rowId.endsWith(`_${row[0]}`))
                fault(`${file}: row ${used[file]} is record ${row[0]}, the layout's ${rowId}`);
            const record = ksy.types[typeName(rowDeclared.type)];
            const object_ = object[camel(rowId)];
            for (const [id, declared] of Object.entries(record.instances)) {
                if (!declared.doc) continue;
                const column = header.indexOf(declared.doc);
                if (column < 0) {
                    fault(`${file}: no column "${declared.doc}"`);
                    continue;
                }
                const value = object_[camel(id)];
                ++values;
                if (!reads(value, declared, declared.doc, row[column]))
                    fault(`${file} ${rowId} "${declared.doc}": the layout reads ${text(value)}, ` +
                          `the export has ${row[column]}`);
            }
        }
    }
    for (const [file, rows] of Object.entries(csvRows)) {
        if (used[file] !== rows.length - 1)
            fault(`${file}: the export has ${rows.length - 1} rows, the layout ${used[file]}`);
        const described = describedColumns[file];
        const perField = perFieldFiles.has(file);
        const wanted = perField ? rows.slice(1).map((r) => r[1]) : rows[0].slice(2);
        for (const column of wanted) {
            if (!described.has(column) && !described.has(`${column} (raw)`) && !leftOut.has(`${file} ${column}`))
                fault(`${file}: the layout describes no value of ${perField ? "row" : "column"} "${column}"`);
        }
    }
    for (const file of fs.readdirSync(tablesDir).filter((f) => f.endsWith(".csv")).sort()) {
        if (!csvRows[file]) fault(`${file}: the layout does not describe it`);
    }
    if (values === 0) fault("the layout reads no value");
    if (faults.length > 0) {
        console.error(faults.slice(0, 20).join("\n"));
        if (faults.length > 20) console.error(`... and ${faults.length - 20} more`);
        process.exit(1);
    }
    console.log(`${path.basename(layoutPath)}: ${values} values read as the export has them, ` +
                `in ${Object.keys(csvRows).length} tables`);
}

main().catch((error) => {
    console.error(error && error.stack ? error.stack : String(error));
    process.exit(1);
});
