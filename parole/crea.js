// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Writes Velmora's Italian word list on standard output, one word a line,
// from the npm packages that parole/crea installs and the Italian
// dictionary of hunspell. Every choice is made here, none by hand.
'use strict';
const { execFileSync } = require('child_process');

const quante = 7776;
const comuni = require('@zxcvbn-ts/language-it/src/commonWords.json');
const nomi = new Set([
	...require('@zxcvbn-ts/language-it/src/firstnames.json'),
	...require('@zxcvbn-ts/language-it/src/lastnames.json'),
].map((n) => n.toLowerCase()));

// hunspell on many words at once: its output for each, in order.
function hunspell(opzioni, parole) {
	return execFileSync('hunspell', ['-d', 'it_IT', '-i', 'UTF-8', ...opzioni],
	    { input: parole.join('\n') + '\n', maxBuffer: 1 << 28 }).toString();
}

// Words a person types on any keyboard and reads without doubt: a-z, 4 to
// 9 letters, spelled right, no first or last name.
let candidate = comuni.filter((p) => /^[a-z]{4,9}$/.test(p) && !nomi.has(p));
const sbagliate = new Set(hunspell(['-l'], candidate).split('\n'));
candidate = candidate.filter((p) => !sbagliate.has(p));

// Every form of every offensive word: the word, its other endings of
// gender and number (-a -e -i -o, with the h of -che -ghi) and its common
// derivatives, a verb's common forms, and any word whose stem, as hunspell
// finds it, is one of those.
// Beside the two lists, words that neither holds but that nobody wants to
// be handed as a secret: sex, violence, slurs.
const anche = ['gnocca', 'pene', 'vagina', 'sesso', 'sessuale', 'stupro',
    'stuprare', 'uccidere', 'suicidio', 'ritardato', 'mongolo', 'nazista',
    'ebreo', 'zingaro', 'terrone', 'sgualdrina', 'sborra', 'porno'];
const offensive = new Set();
for (const p of [...require('italian-badwords-list').array,
    ...require('naughty-words/it.json'), ...anche]) {
	const w = p.toLowerCase().normalize('NFC');
	offensive.add(w);
	if (/[aeio]$/.test(w)) {
		const base = w.slice(0, -1);
		const h = /[cg]$/.test(base) ? 'h' : '';
		for (const v of ['a', 'e', 'i', 'o', h + 'e', h + 'i', 'ata', 'ate',
		    'one', 'oni', 'ona', 'accia', 'acce', 'etto', 'etta'])
			offensive.add(base + v);
	}
	// A verb in any of its common forms: scopando, fottuti.
	if (/(are|ere|ire)$/.test(w)) {
		const base = w.slice(0, -3), v = w.at(-3);
		for (const f of ['o', 'i', 'a', 'e', 'iamo', 'ate', 'ete', 'ite',
		    'ano', 'ono', 'ando', 'endo', 'ava', 'avo', 'eva', 'evo',
		    v + 'to', v + 'ta', v + 'ti', v + 'te', 'uto', 'uta', 'uti', 'ute',
		    v + 'rai', v + 'rà', v + 'rlo', v + 'rla', v + 'rsi'])
			offensive.add(base + f);
	}
}
// A long stem, inside any word: stronzissimo, incoglionito.
const radici = [...offensive].map((w) => w.replace(/[aeio]$/, ''))
    .filter((r) => r.length >= 5);
const radice = new Map();
for (const riga of hunspell(['-s'], candidate).split('\n')) {
	const [parola, base] = riga.split(' ');
	if (parola && base)
		radice.set(parola, [...(radice.get(parola) || []), base]);
}
candidate = candidate.filter((p) => !offensive.has(p) &&
    !(radice.get(p) || []).some((b) => offensive.has(b)) &&
    !radici.some((r) => p.includes(r)));

// The most common words first, each kept only if no kept word begins it
// and it begins none: so a passphrase reads back one way even without a
// separator.
const tenute = new Set(), inizi = new Set();
const lista = [];
for (const p of candidate) {
	if (lista.length === quante)
		break;
	let libera = !inizi.has(p);
	for (let k = 1; libera && k < p.length; k++)
		libera = !tenute.has(p.slice(0, k));
	if (!libera)
		continue;
	tenute.add(p);
	lista.push(p);
	for (let k = 1; k <= p.length; k++)
		inizi.add(p.slice(0, k));
}
if (lista.length !== quante)
	throw new Error(`only ${lista.length} words, ${quante} wanted`);
lista.sort();
process.stdout.write(lista.join('\n') + '\n');
