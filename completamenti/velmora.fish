# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# fish completion for velmora: its options, which come before the numbers;
# file names only after -w, the database's sites after --site.

# siti/crea: da qui
# The sites of the database, written by siti/crea.
set -g __velmora_siti \
	163.com 1800flowers.com access.service.gov.uk account.samsung.com \
	acmemarkets.com act.org activision.com admiral.com ae.com aeon.co.jp \
	aeromexico.com aesop.com aetna.com airasia.com airfrance.com airfrance.us \
	ajisushionline.com albertsons.com alelo.com.br aliexpress.com \
	alliantcreditunion.com allianz.com.br americanexpress.com amnh.org \
	amundi-ee.com ana.co.jp anatel.gov.br ancestry.com andronicos.com \
	angieslist.com anthem.com app.digiboxx.com app.digio.in app.parkmobile.io \
	app8menu.com apple.com appleloan.citizensbank.com aqara.com \
	areariservata.bancaetica.it artscyclery.com asahi-net.or.jp \
	astonmartinf1.com auth.readymag.com auth.zennioptical.com autify.com axa.de \
	baidu.com balduccis.com bancochile.cl bankofamerica.com battle.net \
	bcassessment.ca belkin.com benefitslogin.discoverybenefits.com benjerry.com \
	bestbuy.com bhphotovideo.com bilibili.com billerweb.com biovea.com bitly.com \
	bkvenergy.com blackwells.co.uk bloomingdales.com bluesguitarunleashed.com \
	bochk.com box.com bpl.bibliocommons.com brighthorizons.com callofduty.com \
	candyrect.com capitalone.com cardbenefitservices.com cardcash.com carmax.com \
	carrefour.it carrsqc.com carte-mobilite-inclusion.fr cathaypacific.com \
	cb2.com ccs-grp.com cecredentialtrust.com charlie.mbta.com chase.com \
	cigna.co.uk citi.com claimlookup.com clarksoneyecare.com claro.com.br \
	classmates.com clegc-gckey.gc.ca clien.net clippercard.com cogmembers.org \
	collectivehealth.com comcastpaymentcenter.com comed.com commerzbank.de \
	consorsbank.de consorsfinanz.de consular.mfa.gov.cn costco.com coursera.com \
	cox.com crateandbarrel.com crowdgen.com cvs.com dailymail.co.uk dan.org \
	danawa.com darty.com dbs.com.hk decluttr.com delta.com deutsche-bank.de \
	devstore.cn dickssportinggoods.com dkb.de dmm.com dodgeridge.com \
	dowjones.com ea.com easycoop.com easyjet.com ebrap.org ecompanystore.com \
	eddservices.edd.ca.gov edistrict.kerala.gov.in eki-net.com \
	empower-retirement.com epicgames.com epicmix.com equifax.com \
	essportal.excelityglobal.com ettoday.net examservice.com.tw expertflyer.com \
	extraspace.com ezpassva.com fc2.com fccaccessonline.com fedex.com \
	fidelity.com flyertalk.com flysas.com fnac.com fuelrewards.com gamestop.com \
	gap.com garmin.com getflywheel.com girlscouts.org globo.com gmx.net \
	gocurb.com google.com guardiananytime.com gwl.greatwestlife.com haggen.com \
	hangseng.com hawaiianairlines.com hdfc.bank.in hertz-japan.com \
	hertz-kuwait.com hertz-saudi.com hertz.at hertz.be hertz.bh hertz.ca \
	hertz.ch hertz.cn hertz.co.ao hertz.co.id hertz.co.kr hertz.co.nz \
	hertz.co.th hertz.co.uk hertz.com hertz.com.au hertz.com.bh hertz.com.hk \
	hertz.com.kw hertz.com.mt hertz.com.pl hertz.com.pt hertz.com.sg \
	hertz.com.tw hertz.cv hertz.cz hertz.de hertz.ee hertz.es hertz.fi hertz.fr \
	hertz.hu hertz.ie hertz.it hertz.jo hertz.lt hertz.nl hertz.no hertz.nu \
	hertz.pl hertz.pt hertz.qa hertz.ru hertz.se hertz.si hertzcaribbean.com \
	hetzner.com hilton.com hkbea.com hkexpress.com home.cards.citidirect.com \
	hotels.com hotwire.com hrblock.com hsbc.com.hk hsbc.com.my \
	hypovereinsbank.de hyresbostader.se ichunqiu.com id.nfpa.org \
	id.sonyentertainmentnetwork.com id.westfield.com identity.codesignal.com \
	identitytheft.gov idestination.info impots.gouv.fr indochino.com \
	inntopia.travel internationalsos.com irctc.co.in irs.gov jal.co.jp \
	japanpost.jp jewelosco.com jordancu-onlinebanking.org keldoc.com \
	kennedy-center.org key.harvard.edu kfc.ca kiehls.com kingsfoodmarkets.com \
	kiwibank.co.nz klm.com kundenportal.edeka-smart.de la-z-boy.com labcorp.com \
	ladwp.com launtel.net.au leetchi.com lepida.it lg.com linearity.io live.com \
	lloydsbank.co.uk lowes.com loyalty.accor.com lsacsso.b2clogin.com \
	lufthansa.com lufthansagroup.careers macys.com mailbox.org makemytrip.com \
	marriott.com maybank2u.com.my medicare.gov meineschufa.de \
	member.everbridge.net metlife.com microsoft.com milogin.michigan.gov \
	mintmobile.com mlb.com mountainwarehouse.com mpv.tickets.com \
	museumofflight.org my.konami.net myaccess.dmdc.osd.mil mybam.bcbsnm.com \
	mygoodtogo.com myhealthrecord.com mypatientvisit.com mypay.dfas.mil \
	mysavings.breadfinancial.com mysedgwick.com mysmartmove.com mysubaru.com \
	naver.com nekochat.cn nelnet.net netflix.com netgear.com \
	networksolutions.com nicovideo.jp nowinstock.net online.schoolsfirstfcu.org \
	orange.fr order.wendys.com ototoy.jp packageconciergeadmin.com \
	parksmarter.com patient.massciportal.com pavilions.com pay.citizensbank.com \
	paypal.com payvgm.youraccountadvantage.com pilotflyingj.com pixnet.cc \
	planetary.org plazapremiumlounge.com portal.edd.ca.gov \
	portals.emblemhealth.com portlandgeneral.com poste.it posteo.de powells.com \
	preferredhotels.com premier.ticketek.com.au premierinn.com \
	prepaid.bankofamerica.com prestocard.ca pret.com priceline.com \
	promozoneapp.nmlottery.com propelfuels.com publix.com qdosstatusreview.com \
	qualtrics.com questdiagnostics.com randalls.com realtor.com rejsekort.dk \
	renaud-bray.com ring.com riteaid.com robinhood.com rogers.com ruc.dk \
	runescape.com ruten.com.tw safeway.com salslimo.com santahelenasaude.com.br \
	santander.de savemart.com sbisec.co.jp screenscraper.fr secure-arborfcu.org \
	secure.orclinic.com secure.snnow.ca sephora.com serviziconsolari.esteri.it \
	servizioelettriconazionale.it sevasindhuservices.karnataka.gov.in \
	sfwater.org shaws.com signin.ea.com sjwaterhub.com sony.com southwest.com \
	speedway.com spirit.com splunk.com ssa.gov starmarket.com stayhealthy.at \
	store.nintendo.co.uk store.nvidia.com store.steampowered.com \
	subscribe.free.fr successfactors.eu sulamericaseguros.com.br sunlife.com \
	t-mobile.net target.com tdscpc.gov.in telecharge.com telekom-dienste.de \
	thameswater.co.uk themovingportal.co.uk ticketweb.com tix.soundrink.com \
	tomthumb.com training.confluent.io treasurer.mo.gov truist.com \
	turkishairlines.com twitch.tv twitter.com ubisoft.com udel.edu umopass.com \
	umterps.evenue.net unito.it user.ornl.gov usps.com vagaro.com vanguard.com \
	vanguardinvestor.co.uk venmo.com ventrachicago.com verizonwireless.com \
	vetsfirstchoice.com vince.com virginmobile.ca visa.com \
	visabenefits-auth.axa-assistance.us vivo.com.br volaris.com vons.com \
	wa.aaa.com walgreens.com walkhighlands.co.uk walmart.com waze.com wccls.org \
	web.de websale.cinestar.cz wegmans.com weibo.com wellsfargo.com wmata.com \
	worldstrides.com wsj.com xfinity.com xiaomi.com xvoucher.com yatra.com \
	yeti.com zara.com zdf.de zoom.us
# siti/crea: fin qui

complete -c velmora -f
complete -c velmora -s s -l symbols -x -d 'Simboli al posto di #$%&@'
complete -c velmora -s x -l exclude -x -d 'Caratteri da non estrarre mai'
complete -c velmora -s B -l no-ambiguous -d 'Niente 0 O o 1 l I'
complete -c velmora -s c -l every-class -d 'Ogni classe in ogni password'
complete -c velmora -s e -l entropy -d 'Alfabeto ed entropia sullo standard error'
complete -c velmora -s p -l passphrase -d 'Passphrase al posto delle password'
complete -c velmora -s P -l spoken -d 'Password da dire, gruppi di due sillabe'
complete -c velmora -s S -l separator -x -d 'Testo fra le parole'
complete -c velmora -s w -l wordlist -r -F -d 'Lista di parole propria'
complete -c velmora -s k -l clipboard -d 'Negli appunti, cancellata dopo 45 secondi'
complete -c velmora -l site -x -a '$__velmora_siti' -d 'Regole delle password di un sito'
complete -c velmora -l rules -x -d 'Regole delle password scritte nella loro lingua'
complete -c velmora -s h -l help -d "Mostra l'aiuto ed esce"
complete -c velmora -s V -l version -d 'Mostra la versione ed esce'
