<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>ColorNotation</name>
    <message>
        <source>&quot;%1&quot; 不是有效的颜色值</source>
        <translation>&quot;%1&quot; is not a valid colour</translation>
    </message>
</context>
<context>
    <name>CountdownWindow</name>
    <message>
        <source>请输入倒计的秒数</source>
        <translation>Seconds to count down</translation>
    </message>
</context>
<context>
    <name>DrawingCanvas</name>
    <message>
        <source>画面已保存到 %1</source>
        <translation>Picture saved to %1</translation>
    </message>
</context>
<context>
    <name>DrawingPaletteWindow</name>
    <message>
        <source>撤销 (Ctrl+Z)</source>
        <translation>Undo (Ctrl+Z)</translation>
    </message>
    <message>
        <source>重做 (Ctrl+Y)</source>
        <translation>Redo (Ctrl+Y)</translation>
    </message>
</context>
<context>
    <name>DrawingSettingsGroup</name>
    <message>
        <source>笔色</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>笔触</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>填色</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
</context>
<context>
    <name>ExitConfirmationWindow</name>
    <message>
        <source>退出确认 Podium</source>
        <translation>Exit Podium</translation>
    </message>
    <message>
        <source>新版本加入分组竞赛功能，动漫，趣味。在主窗口中，点击设置即可选择。</source>
        <translation>New: group contests with animated characters. See Settings.</translation>
    </message>
    <message>
        <source>技术支持：使用中遇到问题，请先点工具栏上的“帮助”阅读使用帮助。</source>
        <translation>Support: if something goes wrong, first read Help on the toolbar.</translation>
    </message>
    <message>
        <source>观看演示</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>取   消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>退    出</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>FeedbackPictures</name>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>文件太大（%1 MB），不作为图片显示</source>
        <translation>the file is too large (%1 MB) to show as a picture</translation>
    </message>
    <message>
        <source>图片太大（%1 × %2 像素），无法显示</source>
        <translation>the picture is too large (%1 × %2 pixels) to show</translation>
    </message>
    <message>
        <source>不是可以显示的图片（%1）</source>
        <translation>not a picture that can be shown (%1)</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>无法写入文件 &quot;%1&quot;：%2</source>
        <translation>Cannot write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法读取文件 &quot;%1&quot;：%2</source>
        <translation>Cannot read the file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>NameListFile</name>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>这不是普通文件</source>
        <translation>this is not a regular file</translation>
    </message>
    <message>
        <source>文件太大（超过 %1 MB）</source>
        <translation>the file is too large (over %1 MB)</translation>
    </message>
</context>
<context>
    <name>PageSaving</name>
    <message>
        <source>没有找到图片文件夹，画面未保存。</source>
        <translation>No pictures folder was found; the picture was not saved.</translation>
    </message>
    <message>
        <source>无法创建文件夹 %1，画面未保存。</source>
        <translation>Cannot make the folder %1; the picture was not saved.</translation>
    </message>
    <message>
        <source>无法写入 %1（%2），画面未保存。</source>
        <translation>Cannot write %1 (%2); the picture was not saved.</translation>
    </message>
    <message>
        <source>写入 %1 失败（%2），画面未保存。</source>
        <translation>Writing %1 failed (%2); the picture was not saved.</translation>
    </message>
    <message>
        <source>文件夹 %1 中同名文件太多，画面未保存。</source>
        <translation>Too many files of that name in the folder %1; the picture was not saved.</translation>
    </message>
</context>
<context>
    <name>PodiumWindow</name>
    <message>
        <source>Podium 工具栏</source>
        <translation>Podium toolbar</translation>
    </message>
    <message>
        <source>屏幕批注</source>
        <translation>Screen annotation</translation>
    </message>
    <message>
        <source>教鞭</source>
        <translation>Pointer</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>Drawing palette</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>放大镜</source>
        <translation>Magnifier</translation>
    </message>
    <message>
        <source>探照灯</source>
        <translation>Spotlight</translation>
    </message>
    <message>
        <source>语音朗读</source>
        <translation>Read aloud</translation>
    </message>
    <message>
        <source>退出 Podium</source>
        <translation>Exit Podium</translation>
    </message>
    <message>
        <source>白屏</source>
        <translation>Blank screen</translation>
    </message>
    <message>
        <source>表情</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>随机抽查</source>
        <translation>Roll call</translation>
    </message>
    <message>
        <source>第一组</source>
        <translation>Group 1</translation>
    </message>
    <message>
        <source>第二组</source>
        <translation>Group 2</translation>
    </message>
    <message>
        <source>第三组</source>
        <translation>Group 3</translation>
    </message>
    <message>
        <source>白板</source>
        <translation>Whiteboard</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>竹子</source>
        <translation>Stick</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>大箭头</source>
        <translation>Arrow</translation>
    </message>
    <message>
        <source>执尺</source>
        <translation>Ruler</translation>
    </message>
    <message>
        <source>手指</source>
        <translation>Finger</translation>
    </message>
    <message>
        <source>教鞭设置</source>
        <translation>Pointer</translation>
    </message>
    <message>
        <source>笔色</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>笔粗</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>单击选择笔色</source>
        <translation>Click to choose the pen colour</translation>
    </message>
    <message>
        <source>涂鸦型</source>
        <translation>Drawing pen</translation>
    </message>
    <message>
        <source>光标替换型</source>
        <translation>Pointer picture</translation>
    </message>
    <message>
        <source>名单设置</source>
        <translation>Class list</translation>
    </message>
    <message>
        <source>分组竞赛模式</source>
        <translation>Group contest</translation>
    </message>
    <message>
        <source>保存并关闭</source>
        <translation>Save and close</translation>
    </message>
    <message>
        <source>选择笔色</source>
        <translation>Pen colour</translation>
    </message>
    <message>
        <source>名单有 %1 行，太长，这里只显示开头，不能修改</source>
        <translation>The list has %1 lines, too many to edit here: only its beginning is shown</translation>
    </message>
    <message>
        <source>笔粗 &quot;%1&quot; 不是有效的整数</source>
        <translation>The pen size &quot;%1&quot; is not a whole number</translation>
    </message>
    <message>
        <source>下次启动 Podium 时使用所选语言</source>
        <translation>Podium speaks the chosen language from its next start</translation>
    </message>
</context>
<context>
    <name>SpotlightWindow</name>
    <message>
        <source>按空格键切换横和竖类型,鼠标滚轮调整大小</source>
        <translation>Space: turn the band. Wheel: size</translation>
    </message>
</context>
<context>
    <name>TextEncoding</name>
    <message>
        <source>文件是只读的</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>文件夹 &quot;%1&quot; 不存在</source>
        <translation>the folder &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>文件夹是只读的</source>
        <translation>the folder is read-only</translation>
    </message>
</context>
<context>
    <name>TextReaderWindow</name>
    <message>
        <source>开  始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停  止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>暂  停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>继  续</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>文件太大（超过 %1 MB），无法朗读</source>
        <translation>the file is too large (over %1 MB) to read aloud</translation>
    </message>
    <message>
        <source>这不是文本文件</source>
        <translation>this is not a text file</translation>
    </message>
    <message>
        <source>请输入要朗读的文本</source>
        <translation>Type the text to read aloud</translation>
    </message>
    <message>
        <source>打  开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>字  体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>关  闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>文本文件 (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>颜色...</source>
        <translation>Colour...</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
</context>
<context>
    <name>ToolbarWindow</name>
    <message>
        <source>教鞭</source>
        <translation>Pointer</translation>
    </message>
    <message>
        <source>画图</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>开心表情</source>
        <translation>Happy face</translation>
    </message>
    <message>
        <source>随机抽查</source>
        <translation>Roll call</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>难过表情</source>
        <translation>Sad face</translation>
    </message>
    <message>
        <source>白板</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>语音朗读</source>
        <translation>Read aloud</translation>
    </message>
    <message>
        <source>外部媒体</source>
        <translation>Open media</translation>
    </message>
    <message>
        <source>白屏</source>
        <translation>Blank screen</translation>
    </message>
    <message>
        <source>探照灯</source>
        <translation>Spotlight</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>TourWindow</name>
    <message>
        <source>Podium 功能演示</source>
        <translation>Podium tour</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Podium 工具一览</source>
        <translation>Podium's tools</translation>
    </message>
    <message>
        <source>← → 翻页&#x3000;&#x3000;Esc 关闭</source>
        <translation>← → Pages   Esc Close</translation>
    </message>
</context>
<context>
    <name>WhiteboardToolbar</name>
    <message>
        <source>全屏</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>停靠上半屏</source>
        <translation>Dock to the top half</translation>
    </message>
    <message>
        <source>停靠下半屏</source>
        <translation>Dock to the bottom half</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>椭圆</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>折线</source>
        <translation>Polyline</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>橡皮</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>清    屏</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>撤销 (Ctrl+Z)</source>
        <translation>Undo (Ctrl+Z)</translation>
    </message>
    <message>
        <source>重做 (Ctrl+Y)</source>
        <translation>Redo (Ctrl+Y)</translation>
    </message>
</context>
</TS>
