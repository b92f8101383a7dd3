{
 "name": "Vesk/Role",
 "passes": [
  {
   "name": "Forward",
   "tags": {
    "LightMode": "Forward"
   }
  },
  {
   "name": "ShadowCaster",
   "tags": {
    "LightMode": "ShadowCaster"
   }
  },
  {
   "name": "DepthOnly",
   "tags": {
    "LightMode": "DepthOnly"
   }
  },
  {
   "name": "Outline",
   "tags": {
    "LightMode": "Outline"
   }
  },
  {
   "name": "PlanarShadow",
   "tags": {
    "LightMode": "PlanarShadow"
   }
  }
 ]
}
