<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context><name>TForm1</name>
<message><source>Exit</source><translation>Sair</translation></message>
</context>
</TS>
