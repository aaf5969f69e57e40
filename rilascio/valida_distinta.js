// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Checks a bill of materials against the CycloneDX 1.5 JSON schema with
// CycloneDX's own library:   node valida_distinta.js FILE
// Prints what is wrong and exits with 1 when it is not valid.
'use strict';
const fs = require('fs');
const { Validation } = require('@cyclonedx/cyclonedx-library');

(async () => {
	// The version of CycloneDX that rilascio/distinta.py writes.
	const validatore = new Validation.JsonStrictValidator('1.5');
	const errori = await validatore.validate(fs.readFileSync(process.argv[2], 'utf8'));
	if (errori !== null) {
		console.error(JSON.stringify(errori, null, 2));
		process.exit(1);
	}
})().catch((e) => {
	console.error(e);
	process.exit(2);
});
