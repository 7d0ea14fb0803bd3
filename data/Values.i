; ORVO Programmiergerät: Auswahllisten, Druckeinstellungen und Einrichtung.
; In den Listen ist der Schlüssel der Code, den die Konfiguration speichert;
; <EMPTY> überspringt einen Code, <END> beendet die Liste.

[AlarmType]
0=nicht belegt
1=Funkhandsender
2=Funkhandsender mit Sprechtaste
3=Zugschalter
4=Türkontakt
5=Bettsensor
6=Fußmatte
7=Rauchmelder
8=Wassermelder
9=Bewegungsmelder
10=Technischer Alarm
11=Überfallalarm
12=<END>

[Sequence]
0=keine
1=Sequenz 1
2=Sequenz 2
3=Sequenz 3
4=Sequenz 4
5=Sequenz 5
6=Sequenz 6
7=Sequenz 7
8=Sequenz 8
9=<END>

[Protocol]
0=Sprachverbindung
1=SMS/MPTP
2=Tonruf TT92
3=SMS Klartext
4=<END>

[AutoAnswer]
0=Keine Rufannahme
1=Automatische Rufannahme
2=Rufannahme mit Taste
3=<END>

[NoYes]
0=Nein
1=Ja
2=<END>

[WhiteListMode]
0=Aus
1=Nur Ortung (Lok/Spur)
2=Nur ankommende Rufe
3=Ortung und ankommende Rufe
4=<END>

[WhiteListAction]
0=Ablehnen
1=Annehmen
2=Annehmen mit Freisprechen
3=Stumm mithören
4=<END>

[SignalVolume]
0=Aus
1=Stufe 1
2=Stufe 2
3=Stufe 3
4=Stufe 4
5=Stufe 5
6=<END>

[HandsetVolume]
0=Stufe 1
1=Stufe 2
2=Stufe 3
3=Stufe 4
4=Stufe 5
5=<END>

[HandsfreeVolume]
0=Stufe 1
1=Stufe 2
2=Stufe 3
3=Stufe 4
4=Stufe 5
5=<END>

[BatteryLowLevel]
0=10 %
1=15 %
2=20 %
3=25 %
4=30 %
5=<END>

[PreCallSignalType]
0=Kein Signal
1=Ton
2=Vibration
3=Ton und Vibration
4=<END>

[ConnectionMode]
0=Ständig verbunden
1=Verbindung bei Bedarf
2=<END>

[AreaTrackingAlarmInOut]
0=Alarm außerhalb des Bereiches
1=Alarm innerhalb des Bereiches
2=<END>

[ManDownAlert]
0=Lage und Bewegungslosigkeit
1=Nur Lage
2=Nur Bewegungslosigkeit
3=<END>

[Print]
LogoName=OrvoLogo.bmp
LogoPosX=20
LogoPosY=15
LogoSizeX=22
LogoSizeY=22
HeaderCenterX=105
HeaderPosX=-1
HeaderPosY=23
HeaderTextSize=18

[Setup]
ConfigDirectory=
AppVersion=

[Security]
; Put into empty password slots at start-up.
DefaultPasswordSlot2=7049
DefaultPasswordSlot5=tekno
; Master passwords, as argon2id hash strings only; none unless an administrator adds them.
MasterPasswordHash4=
MasterPasswordHash5=
