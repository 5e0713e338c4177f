<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context><name>TForm1</name>
<message><source>Exit</source><translation>Sair já</translation></message>
</context>
</TS>
