#version 440
// Cuts the item's picture to a rectangle with rounded corners, smoothing the edge over a pixel.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    float radius;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 point = qt_TexCoord0 * size;
    vec2 inner = clamp(point, vec2(radius), size - vec2(radius));
    float coverage = clamp(radius + 0.5 - length(point - inner), 0.0, 1.0);
    fragColor = texture(source, qt_TexCoord0) * coverage * qt_Opacity;
}
